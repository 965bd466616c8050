#include "input/tutorial.h"

#include "flow/game_controller.h"
#include "input/input_controller.h"
#include "input/touch_gesture.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace game {

namespace {

// Points closer than 1e-5 count as the same.
constexpr float kSamePointSqr = 1e-10f;

// Everything a plain cast sees: all layers but the one kept out of casts.
platform::LayerMask DefaultCastLayers() {
  platform::LayerMask mask = platform::LayerMask::All();
  mask.bits &= ~platform::LayerMask::Of("Ignore Raycast").bits;
  return mask;
}

}  // namespace

void Tutorial::Reflect(platform::TypeBuilder<Tutorial>& t) {
  t.Field("points", &Tutorial::points)
      .Field("touchGesture", &Tutorial::touchGesture)
      .Field("touchCircle", &Tutorial::touchCircle)
      .Field("canvasRectTransform", &Tutorial::canvasRectTransform)
      .Field("currentIndex", &Tutorial::currentIndex)
      .Method("ShowTouchGesture", &Tutorial::ShowTouchGesture)
      .Method("HideTouchGesture", &Tutorial::HideTouchGesture)
      .Method("ShowTouchCircle", &Tutorial::ShowTouchCircle)
      .Method("HideTouchCircle", &Tutorial::HideTouchCircle)
      .Routine("GotoNextStep", &Tutorial::GotoNextStep);
}

void Tutorial::OnFirstFrame() {
  hub_ = InputController::instance();
  if (!hub_) {
    platform::Warning("Tutorial: no InputController in the scene");
  } else {
    hub_->SubscribePointerDown(this, [this](platform::Vec2 p) { OnPointerDown(p); });
  }
  if (GameController* game = GameController::instance())
    game->onLevelOver.Subscribe(this, [this](bool) { Finish(); });
  HideTapPromptHand();
  if (touchCircle) touchCircle->SetActive(true);
  PlaceOnCurrentTarget();
  ShowTouchGesture();
}

void Tutorial::OnDestroyed() {
  if (hub_) hub_->UnsubscribePointerDown(this);
}

void Tutorial::HideTapPromptHand() {
  for (platform::Component* c : object().scene()->ComponentsOfType<TouchGesture>()) {
    auto* hand = static_cast<TouchGesture*>(c);
    if (hand->touchDot) hand->touchDot->object().SetActive(false);
    hand->object().SetActive(false);
  }
}

void Tutorial::Finish() {
  if (finished_) return;
  finished_ = true;
  StopAllRoutines();
  pendingSteps_ = 0;
  if (touchGesture && touchGesture->activeSelf()) HideTouchGesture();
  HideTouchCircle();
}

platform::SceneObject* Tutorial::Target(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= points.size()) return nullptr;
  return points[static_cast<size_t>(index)].get();
}

platform::SceneObject* Tutorial::CurrentTarget() const { return Target(currentIndex); }

void Tutorial::PlaceOnCurrentTarget() {
  platform::SceneObject* target = CurrentTarget();
  if (!target) return;
  const platform::Vec3 at = target->position();
  PlaceTapGesture(at);
  if (!touchCircle) return;
  // A target on the ground gets its ring on the ground; one that stands higher (the jump buttons hang in
  // the camera's rig) gets it right under its box, turned with it, so that the ring shows round the
  // target rather than far below it on the screen.
  const auto* box = target->Get<platform::BoxCollider>();
  const platform::Vec3 bottom =
      box ? target->TransformPoint(box->center - platform::Vec3{0, box->size.y * 0.5f, 0}) : at;
  if (bottom.y <= kCircleHeight) {
    touchCircle->SetPosition({at.x, kCircleHeight, at.z});
    return;
  }
  touchCircle->SetRotation(target->rotation());
  touchCircle->SetPosition(bottom - target->rotation() * platform::Vec3{0, kCircleGap, 0});
}

platform::SceneObject* Tutorial::PressedObject(platform::Vec2 pos) const {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return nullptr;
  const platform::Ray ray = camera->ScreenPointToRay(pos);
  platform::RayHit hit;
  if (!host().physics().SphereCast(ray.origin, kPressRadius, ray.direction, platform::kInfinity,
                                   DefaultCastLayers(), &hit))
    return nullptr;
  return &hit.collider->object();
}

void Tutorial::OnPointerDown(platform::Vec2 pos) {
  platform::SceneObject* target = CurrentTarget();
  if (finished_ || !target) return;
  platform::SceneObject* pressed = PressedObject(pos);
  if (!pressed) return;
  // During the wait the coming target is the one the player has in mind: its press is kept for when
  // the wait ends.
  platform::SceneObject* coming = pendingSteps_ > 0 ? Target(currentIndex + pendingSteps_) : nullptr;
  if (coming && pressed == coming && pressedAhead_ < currentIndex + pendingSteps_) {
    pressedAhead_ = currentIndex + pendingSteps_;
    if (static_cast<size_t>(pressedAhead_) + 1 < points.size()) StartRoutine(GotoNextStep());
    return;
  }
  if (pressed != target) return;
  HideTouchGesture();
  HideTouchCircle();
  if (static_cast<size_t>(currentIndex) + 1 < points.size()) StartRoutine(GotoNextStep());
}

void Tutorial::PlaceTapGesture(platform::Vec3 position) {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera || !touchGesture || !canvasRectTransform) return;
  const platform::Vec2 at =
      camera->WorldToCanvasOffset(position, canvasRectTransform->ComputeScreenRect().size());
  touchGesture->SetLocalPosition({at.x, at.y, 1});
}

void Tutorial::ShowTouchGesture() { FadeTouchGesture(1, true); }
void Tutorial::HideTouchGesture() { FadeTouchGesture(0, false); }

// The hand switches at the start of the fade, not its end: it is gone at once on a press, and a hidden
// hand keeps alpha 0 so that the next show fades in from nothing.
void Tutorial::FadeTouchGesture(float alpha, bool active) {
  platform::CanvasGroup* group = touchGesture ? touchGesture->Get<platform::CanvasGroup>() : nullptr;
  if (!group) return;
  host()
      .tweens()
      .FadeGroup(*group, alpha, kFadeDuration)
      .OnStart([self = platform::Ref<Tutorial>(this), active] {
        if (!self || !self->touchGesture) return;
        self->touchGesture->SetActive(active);
        if (!platform::Trace::On()) return;
        const platform::SceneObject* target = self->CurrentTarget();
        platform::Trace::Emit(
            "tutorial",
            {{"step", self->currentIndex}, {"target", target ? target->name() : ""}, {"shown", active}});
      });
}

void Tutorial::ShowTouchCircle() {
  if (touchCircle) touchCircle->SetActive(true);
}
void Tutorial::HideTouchCircle() {
  if (touchCircle) touchCircle->SetActive(false);
}

// A second press on the next-to-last target during the wait starts a second step change; it finds the
// last target already shown and leaves it, so the index never passes the end of the list.
platform::TimedRoutine Tutorial::GotoNextStep() {
  ++pendingSteps_;
  co_await platform::Wait(kStepDelay);
  --pendingSteps_;
  if (static_cast<size_t>(currentIndex) + 1 >= points.size()) co_return;
  ++currentIndex;
  // Pressed during the wait: this target is done, and the step change that press started moves on.
  if (pressedAhead_ >= currentIndex) co_return;
  PlaceOnCurrentTarget();
  ShowTouchCircle();
  ShowTouchGesture();
}

bool Tutorial::CheckTarget(platform::Vec3 position) const {
  const platform::SceneObject* target = CurrentTarget();
  if (!target) return false;
  const platform::Vec3 d = position - target->position();
  return platform::Dot(d, d) < kSamePointSqr;
}

}  // namespace game
