#pragma once
// Draws every active child of its object as one instanced copy of a mesh (sub-mesh 0, one material):
// each child is only a placement marker. The set of copies follows the children's active flags frame by
// frame.

#include <vector>

#include "platform/content/type_registry.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class Material;
class MeshFilter;
}  // namespace platform

namespace game {

class PropDrawer : public platform::Behaviour {
 public:
  platform::Ref<platform::MeshFilter> meshFilter;
  const platform::Material* meshMaterial = nullptr;

  void OnFrame() override;
  static void Reflect(platform::TypeBuilder<PropDrawer>& t);

  /// A child's copy: its world position and rotation with its local scale (the parent's scale is not
  /// applied to the copies).
  static platform::Mat4 Placement(const platform::SceneObject& child);

 private:
  // Emptied after each draw but keeps its storage, so steady frames do not allocate.
  std::vector<platform::Mat4> matrices;
};

}  // namespace game
