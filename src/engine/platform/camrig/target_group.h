#pragma once
// A weighted group of scene objects for a virtual camera to frame: a camera that follows the group's
// object aims its body at the members' weighted centre instead of the object itself.

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace platform {

template <typename T>
class TypeBuilder;

class TargetGroup final : public Component {
 public:
  struct Member {
    Ref<SceneObject> object;
    float weight = 1;
    float radius = 0;
  };

  /// The members in the order they joined; weights and radii may be changed in place.
  std::vector<Member>& members() { return members_; }
  const std::vector<Member>& members() const { return members_; }
  void AddMember(SceneObject* object, float weight, float radius);
  /// Takes out the first entry of this object, if any.
  void RemoveMember(const SceneObject* object);
  /// The weighted centre of the live members; the group's own position when they weigh nothing.
  Vec3 Center() const;

  static void Reflect(TypeBuilder<TargetGroup>& t);

 private:
  std::vector<Member> members_;
};

}  // namespace platform
