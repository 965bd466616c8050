/*
 * Turns pointer presses and releases into button clicks. Update keeps the button found under the
 * press in pressed_, possibly over many frames, and clicks it only if the release finds the same
 * one.
 */
#include "platform/ui/ui_events.h"

#include "platform/input/pointer_state.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

namespace platform {

UiButton* UiEvents::ButtonAt(Scene& scene, Vec2 point, Vec2 viewSize) {
  UiButton* top = nullptr;
  for (Component* c : scene.components()) {
    auto* button = dynamic_cast<UiButton*>(c);
    if (!button || !button->IsActiveAndEnabled() || !button->interactable) continue;
    const UiRect* rect = button->object().Get<UiRect>();
    // No early exit: where buttons overlap, the last match in component order wins.
    if (rect && rect->ComputeScreenRect(viewSize).Contains(point)) top = button;
  }
  return top;
}

void UiEvents::Update(Scene& scene, const PointerState& pointer, Vec2 viewSize) {
  // A press and its release may fall in one frame (a quick tap): handle the press first.
  if (pointer.down) pressed_ = ButtonAt(scene, pointer.position, viewSize);
  if (!pointer.up) return;
  UiButton* pressed = pressed_.get();
  // Cleared before Click, so no old press is left over.
  pressed_ = nullptr;
  if (pressed && ButtonAt(scene, pointer.position, viewSize) == pressed) pressed->Click();
}

}  // namespace platform
