#pragma once
// Draws every child of its object (active or not) as one instanced copy of a mesh, one draw per
// sub-mesh with its own material. The placement list is sized once, before the first frame, and
// rewritten in place every frame.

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

class PropDrawerMulti : public platform::Behaviour {
 public:
  platform::Ref<platform::MeshFilter> meshFilter;
  std::vector<const platform::Material*> meshMaterials;

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(platform::TypeBuilder<PropDrawerMulti>& t);

 private:
  /// The copies to draw: the children counted at set-up that are still there.
  size_t CopyCount() const;
  void WriteMatrices(size_t count);

  std::vector<platform::Mat4> matrices;
  bool canDraw = false;
  // Each sub-mesh's copies, placed inside the mesh; sized with matrices.
  std::vector<platform::Mat4> placed_;
};

}  // namespace game
