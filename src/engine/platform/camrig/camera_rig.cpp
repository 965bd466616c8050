/*
 * Moves the main camera once per Update. ChooseLive picks a virtual camera, SwitchTo records a
 * change of camera, RunStages computes that camera's pose and stores it on its object, and Blend
 * mixes the pose with the one the last switch started from. The members carry over between frames:
 * output_ is both the last result and the start of the next blend, so SwitchTo must run before
 * output_ is overwritten.
 */
#include "platform/camrig/camera_rig.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/camrig/camera_extension.h"
#include "platform/camrig/target_group.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {
// The share of the remaining gap a damped follow leaves after `damping` seconds.
constexpr float kDampingResidue = 0.01f;

// The slope is zero at both ends, so a blend starts and stops gently: 0.25 gives 0.156, 0.5 gives
// 0.5.
float EaseInOut(float t) { return t * t * (3 - 2 * t); }

// A camera's extensions in component order, found once for the four stages of an update rather than
// with a dynamic_cast over its components per stage.
class Extensions {
 public:
  explicit Extensions(const SceneObject& o) : object_(o) {
    for (const auto& c : o.components()) {
      if (!c->IsBehaviour()) continue;  // an extension is a behaviour: no cast needed to rule it out
      auto* ext = dynamic_cast<CameraExtension*>(c.get());
      if (!ext) continue;
      if (count_ == kMax) {
        overflow_ = true;
        return;
      }
      found_[count_++] = ext;
    }
  }
  void Run(VirtualCamera& cam, CameraStage stage, CameraState& state, float dt) const {
    if (overflow_) {
      for (const auto& c : object_.components())
        if (auto* ext = dynamic_cast<CameraExtension*>(c.get())) Run(*ext, cam, stage, state, dt);
      return;
    }
    for (size_t i = 0; i < count_; ++i) Run(*found_[i], cam, stage, state, dt);
  }

 private:
  static void Run(CameraExtension& ext, VirtualCamera& cam, CameraStage stage, CameraState& state, float dt) {
    // Asked at each stage, so an extension switched off during Body is already skipped at Aim.
    if (ext.IsActiveAndEnabled()) ext.PostStage(cam, stage, state, dt);
  }
  static constexpr size_t kMax = 8;
  const SceneObject& object_;
  std::array<CameraExtension*, kMax> found_{};
  size_t count_ = 0;
  bool overflow_ = false;  // more than fit: scan per stage as before
};

Vec3 BodyPosition(const VirtualCamera& cam, Vec3 current, float dt) {
  if (!cam.follow) return current;
  const TargetGroup* group = cam.follow->Get<TargetGroup>();
  Vec3 target = (group ? group->Center() : cam.follow->position()) + cam.followOffset;
  if (cam.damping <= 0) return target;
  // The exponent makes the result independent of the frame rate: with damping 1, two steps of 0.5
  // s keep 0.1 of the gap each, 0.01 together, as one step of 1 s does.
  float keep = std::pow(kDampingResidue, dt / cam.damping);
  return target + (current - target) * keep;
}

Quat AimOrientation(const VirtualCamera& cam, Vec3 position) {
  if (cam.lookAt) {
    Vec3 towards = cam.lookAt->position() - position;
    // A target at the camera's own position gives no direction, so the object's present rotation
    // is kept.
    if (Length(towards) > 1e-6f) return LookRotation(towards);
  }
  return cam.object().rotation();
}
}  // namespace

VirtualCamera* CameraRig::ChooseLive(const Scene& scene) const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : VirtualCamera::EnabledCameras()) {
    if (c->object().scene() != &scene || !c->IsActiveAndEnabled()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->enableStamp() > best->enableStamp()))
      best = c;
  }
  return best;
}

void CameraRig::SwitchTo(VirtualCamera* next) {
  // A destroyed previous camera means a scene load (or a removal): cut rather than sweep across.
  bool blend = live_ && next && defaultBlend > 0;
  // This is the pose last shown, so a switch in the middle of a blend goes on from the in-between
  // pose without a jump.
  blendFrom_ = output_;
  blendElapsed_ = 0;
  blendDuration_ = blend ? defaultBlend : 0;
  live_ = next;
}

void CameraRig::RunStages(VirtualCamera& cam, float dt) {
  SceneObject& o = cam.object();
  // The object still holds the previous update's result, which is where damping starts from.
  CameraState state{BodyPosition(cam, o.position(), dt), o.rotation()};
  const Extensions extensions(o);
  extensions.Run(cam, CameraStage::Body, state, dt);
  state.rawOrientation = AimOrientation(cam, state.rawPosition);
  extensions.Run(cam, CameraStage::Aim, state, dt);
  extensions.Run(cam, CameraStage::Noise, state, dt);
  extensions.Run(cam, CameraStage::Finalize, state, dt);
  o.SetPosition(state.rawPosition);
  o.SetRotation(state.rawOrientation);
  cam.state_ = state;
}

CameraState CameraRig::Blend(const CameraState& to, float dt) {
  if (!IsBlending()) return to;
  blendElapsed_ += dt;
  // Asked again because this step may have reached the end; past here the duration is above zero
  // and t below 1.
  if (!IsBlending()) return to;
  float t = blendElapsed_ / blendDuration_;
  float e = EaseInOut(t);
  return {Lerp(blendFrom_.rawPosition, to.rawPosition, e),
          Slerp(blendFrom_.rawOrientation, to.rawOrientation, e)};
}

void CameraRig::Update(Scene& scene, float dt) {
  VirtualCamera* next = ChooseLive(scene);
  if (next != live_.get()) SwitchTo(next);
  if (!next) return;
  RunStages(*next, dt);
  output_ = Blend(next->state_, dt);
  if (Camera* main = Camera::Main(scene)) {
    main->object().SetPosition(output_.rawPosition);
    main->object().SetRotation(output_.rawOrientation);
  }
}

}  // namespace platform
