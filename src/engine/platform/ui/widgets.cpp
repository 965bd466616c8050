// Reflection and the small behaviours of the plain widgets.
#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_shadow.h"

namespace platform {

// The layout's list holds raw pointers, so this must stay paired with the removal in OnDisabled.
void Canvas::OnEnabled() { UiLayout::Add(*this); }
void Canvas::OnDisabled() { UiLayout::Remove(*this); }

void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Field("sortOrder", &Canvas::sortOrder); }

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha).Field("interactable", &CanvasGroup::interactable);
}

// 1.3 is stored as 1 and -0.2 as 0. Only this setter clamps; a direct write to the public field
// does not.
void UiImage::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::Reflect(TypeBuilder<UiImage>& t) {
  t.Field("sprite", &UiImage::sprite)
      .Field("color", &UiImage::color)
      .Field("fillAmount", &UiImage::fillAmount);
}

void UiShadow::Reflect(TypeBuilder<UiShadow>& t) {
  t.Field("color", &UiShadow::color).Field("distance", &UiShadow::distance);
}

namespace {
// Starts at the object itself and climbs to the root. One enabled group with interactable off
// blocks input, whatever the groups above or below it say; a disabled group is passed over.
bool GroupsAllowInput(const SceneObject* o) {
  for (; o; o = o->parent())
    if (const auto* g = o->Get<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  return true;
}
}  // namespace

// True means that the checks passed and Invoke was called, not that onClick had any bindings.
bool UiButton::Click() {
  if (!interactable || !IsActiveAndEnabled() || !GroupsAllowInput(&object())) return false;
  onClick.Invoke();
  return true;
}

void UiButton::Reflect(TypeBuilder<UiButton>& t) {
  t.Field("interactable", &UiButton::interactable).Field("onClick", &UiButton::onClick);
}

}  // namespace platform
