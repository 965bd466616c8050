/*
 * Keeps a list of weighted scene objects and averages their positions into one point, which is
 * computed afresh at each call.
 */
#include "platform/camrig/target_group.h"

#include <algorithm>

#include "platform/content/type_registry.h"

namespace platform {

void TargetGroup::AddMember(SceneObject* object, float weight, float radius) {
  members_.push_back({object, weight, radius});
}

void TargetGroup::RemoveMember(const SceneObject* object) {
  auto it = std::find_if(members_.begin(), members_.end(),
                         [object](const Member& m) { return m.object.get() == object; });
  if (it != members_.end()) members_.erase(it);
}

Vec3 TargetGroup::Center() const {
  Vec3 sum;
  float total = 0;
  for (const Member& m : members_) {
    if (!m.object || m.weight <= 0) continue;
    // Members at x = 0 and x = 10 with weights 1 and 3 sum to 30 over 4, a centre of 7.5.
    sum = sum + m.object->position() * m.weight;
    total += m.weight;
  }
  return total > 0 ? sum * (1 / total) : object().position();
}

void TargetGroup::Reflect(TypeBuilder<TargetGroup>&) {}

}  // namespace platform
