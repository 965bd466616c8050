/*
 * Adds the widget component types to the type registry passed in, each under a string equal to its
 * class name. Nothing is kept here between calls; the registry holds the result.
 */
#include "platform/ui/register_types.h"

#include "platform/content/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_shadow.h"

namespace platform {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.Add<Canvas>("Canvas");
  registry.Add<UiRect>("UiRect");
  registry.Add<TextLabel>("TextLabel");
  registry.Add<CanvasGroup>("CanvasGroup");
  registry.Add<UiImage>("UiImage");
  registry.Add<UiButton>("UiButton");
  registry.Add<UiShadow>("UiShadow");
}

}  // namespace platform
