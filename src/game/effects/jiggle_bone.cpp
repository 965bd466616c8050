/*
 * Makes a bone lag behind its animation. Each update reads the animated pose, moves from last
 * frame's result towards it, limits the remaining lag and writes the pose back. That result is the
 * start of the next update, so the lag carries over between frames.
 */
#include "effects/jiggle_bone.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "platform/scene/scene_object.h"

namespace game {

using platform::Vec3;

void JiggleBone::OnCreate() {
  // Starting from the current pose keeps the first update from swinging in from a default one.
  oldBoneWorldPosition = object().position();
  oldBoneWorldRotation = object().rotation();
}

void JiggleBone::JiggleBonesUpdate() { JiggleBonesUpdate(host().time().deltaTime); }

void JiggleBone::JiggleBonesUpdate(float deltaTime) {
  platform::SceneObject& bone = object();
  animatedBoneWorldPosition = bone.position();
  animatedBoneWorldRotation = bone.rotation();
  // Both interpolations clamp their fraction, so a long frame simply lands on the animated pose.
  goalPosition = platform::Slerp(oldBoneWorldPosition, animatedBoneWorldPosition, deltaTime * bounceFactor);
  // At 0.02 s per frame the rotation covers 10 * 0.02 = 0.2 of the gap, and the position 20 * 0.02
  // = 0.4.
  goalRotation = platform::Slerp(oldBoneWorldRotation, animatedBoneWorldRotation, deltaTime * wobbleFactor);
  // Measured from the animated pose towards the goal, so the limit caps the lag, not the speed.
  bone.SetRotation(platform::RotateTowards(animatedBoneWorldRotation, goalRotation, maxRotationDegrees));
  bone.SetPosition(platform::MoveTowards(animatedBoneWorldPosition, goalPosition, maxTranslation));
  oldBoneWorldPosition = bone.position();
  oldBoneWorldRotation = bone.rotation();
}

void JiggleBone::Reflect(platform::TypeBuilder<JiggleBone>& t) {
  t.Field("bounceFactor", &JiggleBone::bounceFactor)
      .Field("wobbleFactor", &JiggleBone::wobbleFactor)
      .Field("maxTranslation", &JiggleBone::maxTranslation)
      .Field("maxRotationDegrees", &JiggleBone::maxRotationDegrees);
}

}  // namespace game
