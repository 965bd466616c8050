#pragma once
// Manages who the camera group frames: members added one at a time fade in from weight 0, members
// removed fade out and are then destroyed, each through a ramp behaviour of its own on this object.

#include "platform/camrig/target_group.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class CameraTargetGroupController : public platform::Behaviour {
 public:
  /// The cached controller, looked up again (first active one in the scene) when empty or destroyed.
  static CameraTargetGroupController* instance();

  /// Joins member at weight 0 and radius 0; its weight then ramps up frame by frame.
  void AddMember(platform::SceneObject* member);
  /// Joins every direct child of parent, in child order, at weight 1 and radius 0, at once.
  void AddMembers(platform::SceneObject* parent);
  /// Ramps member's weight down frame by frame; once it falls below the threshold, member is taken out
  /// of the group and destroyed.
  void RemoveMember(platform::SceneObject* member);

  void OnCreate() override;
  static void Reflect(platform::TypeBuilder<CameraTargetGroupController>& t);

 private:
  platform::Ref<platform::TargetGroup> group;
  static inline platform::Ref<CameraTargetGroupController> _instance;
};

}  // namespace game
