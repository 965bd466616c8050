#pragma once
// A plain follow camera: trails player at the offset it had before the first frame.

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace game {

class FollowCamera : public platform::Behaviour {
 public:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Reflect(platform::TypeBuilder<FollowCamera>& t);

  platform::Ref<platform::SceneObject> player;
  /// Fraction of the remaining way covered each physics step, 0..1.
  float smoothness = 0.5f;

 private:
  platform::Vec3 offset;
  bool offsetTaken_ = false;  // a physics step can come before the first frame
};

}  // namespace game
