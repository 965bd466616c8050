/*
 * Runs the hand of the first-tap prompt. OnFirstFrame finds the fingertip and subscribes to
 * presses, OnAfterFrame keeps the dot on the fingertip, and a press starts the parent's fade,
 * whose start hides the hand. Two of the hand's animation events swap the caption.
 */
#include "input/touch_gesture.h"

#include "input/input_controller.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace game {

void TouchGesture::Reflect(platform::TypeBuilder<TouchGesture>& t) {
  t.Field("touchDot", &TouchGesture::touchDot)
      .Field("text", &TouchGesture::text)
      .Field("tip", &TouchGesture::tip)
      .Method("OnHoldToShootTouchStarted", &TouchGesture::OnHoldToShootTouchStarted)
      .Method("OnHoldToShootTouchRemoved", &TouchGesture::OnHoldToShootTouchRemoved)
      .Method("OnTouchStarted", &TouchGesture::OnTouchStarted)
      .Method("OnTouchRemoved", &TouchGesture::OnTouchRemoved);
}

void TouchGesture::OnFirstFrame() {
  // Looked up before the hub test, so the dot follows the fingertip even in a scene without a hub.
  tip = object().FindChild("Tip");
  hub_ = InputController::instance();
  if (!hub_) {
    platform::Warning("TouchGesture: no InputController in the scene");
    return;
  }
  hub_->SubscribePointerDown(this, [this](platform::Vec2 p) { OnPointerDown(p); });
}

void TouchGesture::OnAfterFrame() {
  if (touchDot && tip) touchDot->object().SetPosition(tip->position());
}

void TouchGesture::OnDestroyed() {
  // hub_ is empty if no hub was found in the first frame.
  if (hub_) hub_->UnsubscribePointerDown(this);
}

// Every press fades the parent out again; once the first one has run, the alpha is already 0 and the
// hand already gone, so later presses change nothing that shows.
void TouchGesture::OnPointerDown(platform::Vec2) {
  platform::SceneObject* parent = object().parent();
  platform::CanvasGroup* group = parent ? parent->Get<platform::CanvasGroup>() : nullptr;
  // Without a parent that carries a CanvasGroup no tween is made, so the hand stays visible too.
  if (!group) return;
  host().tweens().FadeGroup(*group, 0, kFadeDuration).OnStart([self = platform::Ref<TouchGesture>(this)] {
    // Hiding the hand's own object leaves the parent active, so the rest of the prompt can fade
    // over its 0.5 seconds.
    if (self) self->object().SetActive(false);
  });
}

void TouchGesture::OnHoldToShootTouchStarted() {
  if (text) text->SetText("HOLD TO GROW");
}
void TouchGesture::OnHoldToShootTouchRemoved() {
  if (text) text->SetText("RELEASE TO FALL");
}

}  // namespace game
