#pragma once
// Ramps one group member's weight up by weightingRate each frame until the next step would reach
// targetWeight; then the ramp ends, leaving the weight just below it.

#include "platform/camrig/target_group.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class AddAfterDelay : public platform::Behaviour {
 public:
  platform::Ref<platform::TargetGroup> group;
  platform::Ref<platform::SceneObject> toBeAdded;

  void OnFrame() override;
  static void Reflect(platform::TypeBuilder<AddAfterDelay>& t);

 private:
  float targetWeight = 1;
  float weightingRate = 0.01f;
};

}  // namespace game
