#pragma once
// A springy lag on a bone of an animated model (ears, antenna, hair, tail): the bone trails its
// animated pose and catches up over a few frames, never further than maxTranslation and
// maxRotationDegrees from it. Runs in OnAfterFrame, which the host calls after the animation pose of
// the frame is applied, and overrides that pose.

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace game {

class JiggleBone : public platform::Behaviour {
 public:
  /// 1/s: how fast the position catches up with the animated position.
  float bounceFactor = 20;
  /// 1/s: how fast the rotation catches up with the animated rotation.
  float wobbleFactor = 10;
  /// World units the bone may lag behind its animated position.
  float maxTranslation = 0.05f;
  /// Degrees the bone may lag behind its animated rotation.
  float maxRotationDegrees = 5;

  void OnCreate() override;
  void OnAfterFrame() override { JiggleBonesUpdate(); }
  /// The update step, with this frame's time.
  void JiggleBonesUpdate();
  /// The update step with a given frame time in seconds.
  void JiggleBonesUpdate(float deltaTime);

  static void Reflect(platform::TypeBuilder<JiggleBone>& t);

 private:
  platform::Vec3 oldBoneWorldPosition;
  platform::Quat oldBoneWorldRotation;
  platform::Vec3 animatedBoneWorldPosition;
  platform::Quat animatedBoneWorldRotation;
  platform::Quat goalRotation;
  platform::Vec3 goalPosition;
};

}  // namespace game
