#pragma once
// Ramps one group member's weight down by decayRate each frame; when the next value would fall below
// decayThreshold, takes the member out of the group and destroys its object.

#include "platform/camrig/target_group.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class RemoveAfterDelay : public platform::Behaviour {
 public:
  platform::Ref<platform::TargetGroup> group;
  platform::Ref<platform::SceneObject> toBeDeleted;

  void OnFrame() override;
  static void Reflect(platform::TypeBuilder<RemoveAfterDelay>& t);

 private:
  float decayRate = 0.01f;
  float decayThreshold = 0.05f;
};

}  // namespace game
