#pragma once
// Draws every active child of its object as one instanced copy of a mesh (sub-mesh 0, one material):
// each child is only a placement marker. The set of copies follows the children's active flags frame by
// frame. Props rarely move, so each child's copy is recomputed only when its placement stamp changes.

#include <cstdint>
#include <vector>

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class Material;
class MeshFilter;
}  // namespace platform

namespace game {

/// Each child's PropDrawer::Placement and active flag, kept from frame to frame: a child's placement is
/// recomputed only when its placement stamp changed.
class ChildPlacements {
 public:
  /// Brings the first `limit` children of parent up to date; true if a placement, an active flag or the
  /// set of children changed since the last call.
  bool Update(const platform::SceneObject& parent, size_t limit = SIZE_MAX);
  size_t size() const { return entries_.size(); }
  const platform::Mat4& placement(size_t i) const { return entries_[i].placement; }
  bool active(size_t i) const { return entries_[i].active; }

 private:
  struct Entry {
    const platform::SceneObject* child = nullptr;
    uint64_t stamp = 0;
    bool active = false;
    platform::Mat4 placement;
  };
  std::vector<Entry> entries_;
};

/// Whether two matrices hold the same bits: what a cached product may be reused for.
bool SameBits(const platform::Mat4& a, const platform::Mat4& b);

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
  ChildPlacements placements_;
  // The active children's copies placed inside the mesh, rebuilt only when something changed; keeps its
  // storage, so steady frames do not allocate.
  std::vector<platform::Mat4> matrices;
  platform::Mat4 inside_;
  bool built_ = false;
};

}  // namespace game
