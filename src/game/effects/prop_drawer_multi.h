#pragma once
// Draws every child of its object (active or not) as one instanced copy of a mesh, one draw per
// sub-mesh with its own material. The placement list is sized once, before the first frame; a copy is
// recomputed only when its child's placement stamp changes.

#include <vector>

#include "effects/prop_drawer.h"
#include "platform/content/type_builder_fwd.h"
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

  // Children counted at set-up.
  size_t slots_ = 0;
  bool canDraw = false;
  ChildPlacements placements_;
  // Sub-mesh s's copies, placed inside the mesh, from placed_[s * slots_]; rebuilt only when a
  // placement, the copy count or the sub-mesh's own placement changed.
  std::vector<platform::Mat4> placed_;
  std::vector<platform::Mat4> insides_;
  size_t placedCount_ = SIZE_MAX;
  size_t builtSubMeshes_ = 0;
};

}  // namespace game
