#include "platform/ui/ui_events.h"

#include "platform/input/pointer_state.h"
#include "platform/scene/scene.h"
#include "platform/ui/pointer_down_receiver.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

namespace platform {
namespace {

/// Whether the component is live on a widget whose rectangle holds the point.
bool Under(const Component& c, Vec2 point, Vec2 viewSize) {
  if (!c.IsActiveAndEnabled()) return false;
  const UiRect* rect = c.object().Get<UiRect>();
  return rect && rect->ComputeScreenRect(viewSize).Contains(point);
}

}  // namespace

UiButton* UiEvents::ButtonAt(Scene& scene, Vec2 point, Vec2 viewSize) {
  UiButton* top = nullptr;
  for (Component* c : scene.ComponentsOfType<UiButton>()) {
    auto* button = static_cast<UiButton*>(c);
    if (button && button->interactable && Under(*button, point, viewSize)) top = button;
  }
  return top;
}

PointerDownReceiver* UiEvents::ReceiverAt(Scene& scene, Vec2 point, Vec2 viewSize) {
  PointerDownReceiver* top = nullptr;
  for (Component* c : scene.ComponentsOfType<PointerDownReceiver>()) {
    if (c && Under(*c, point, viewSize)) top = dynamic_cast<PointerDownReceiver*>(c);
  }
  return top;
}

void UiEvents::Update(Scene& scene, const PointerState& pointer, Vec2 viewSize) {
  // A press and its release may fall in one frame (a quick tap): handle the press first.
  if (pointer.down) {
    pressed_ = ButtonAt(scene, pointer.position, viewSize);
    if (PointerDownReceiver* receiver = ReceiverAt(scene, pointer.position, viewSize))
      receiver->OnPointerDown();
  }
  if (!pointer.up) return;
  UiButton* pressed = pressed_.get();
  pressed_ = nullptr;
  if (pressed && ButtonAt(scene, pointer.position, viewSize) == pressed) pressed->Click();
}

}  // namespace platform
