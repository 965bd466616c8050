#include "input/tutorial.h"

#include "input/input_controller.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"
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
  if (touchCircle) touchCircle->SetActive(true);
  PlaceOnCurrentTarget();
  ShowTouchGesture();
}

void Tutorial::OnDestroyed() {
  if (hub_) hub_->UnsubscribePointerDown(this);
}

platform::SceneObject* Tutorial::CurrentTarget() const {
  if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= points.size()) return nullptr;
  return points[static_cast<size_t>(currentIndex)].get();
}

void Tutorial::PlaceOnCurrentTarget() {
  platform::SceneObject* target = CurrentTarget();
  if (!target) return;
  const platform::Vec3 at = target->position();
  PlaceTapGesture(at);
  if (touchCircle) touchCircle->SetPosition({at.x, kCircleHeight, at.z});
}

void Tutorial::OnPointerDown(platform::Vec2 pos) {
  const platform::Camera* camera = platform::Camera::Main();
  platform::SceneObject* target = CurrentTarget();
  if (!camera || !target) return;
  const platform::Ray ray = camera->ScreenPointToRay(pos);
  platform::RayHit hit;
  if (!host().physics().SphereCast(ray.origin, kPressRadius, ray.direction, platform::kInfinity,
                                   DefaultCastLayers(), &hit))
    return;
  if (&hit.collider->object() != target) return;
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
  co_await platform::Wait(kStepDelay);
  if (static_cast<size_t>(currentIndex) + 1 >= points.size()) co_return;
  ++currentIndex;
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
