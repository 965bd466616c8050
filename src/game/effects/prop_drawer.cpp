/*
 * Turns the children of an object into a list of instance matrices and submits it in one draw per
 * frame. ChildPlacements detects what changed since the last frame, and OnFrame rebuilds the list
 * only then or when the mesh's inner placement differs. The draw itself is issued every frame,
 * even with an unchanged list.
 */
#include "effects/prop_drawer.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/content/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/scene/host.h"

namespace game {

platform::Mat4 PropDrawer::Placement(const platform::SceneObject& child) {
  return platform::Mat4::TRS(child.position(), child.rotation(), child.localScale());
}

bool SameBits(const platform::Mat4& a, const platform::Mat4& b) {
  // A bitwise test can only err towards a rebuild: 0.0 and -0.0 count as different.
  return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

bool ChildPlacements::Update(const platform::SceneObject& parent, size_t limit) {
  const auto& children = parent.children();
  const size_t count = std::min(children.size(), limit);
  bool changed = entries_.size() != count;
  if (changed) entries_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const platform::SceneObject& child = *children[i];
    Entry& e = entries_[i];
    // Checked before the stamp test, whose continue would otherwise skip a change of the active
    // flag.
    if (e.active != child.activeSelf()) {
      e.active = child.activeSelf();
      changed = true;
    }
    // The address is compared as well as the stamp, because a reordered or replaced child may put
    // another object at this index.
    if (e.child == &child && e.stamp == child.placementStamp()) continue;
    e.child = &child;
    e.placement = PropDrawer::Placement(child);
    e.stamp = child.placementStamp();
    changed = true;
  }
  return changed;
}

void PropDrawer::OnFrame() {
  if (!meshFilter || meshFilter->subMeshCount() == 0) return;
  const platform::Mat4 inside = meshFilter->SubMeshPlacement(0);
  const bool placementsChanged = placements_.Update(object());
  if (placementsChanged || !built_ || !SameBits(inside, inside_)) {
    inside_ = inside;
    built_ = true;
    matrices.clear();
    // The product applies the sub-mesh's inner placement first, then the child's. Inactive
    // children are skipped, so matrix indices need not match child indices.
    for (size_t i = 0; i < placements_.size(); ++i)
      if (placements_.active(i)) matrices.push_back(placements_.placement(i) * inside);
  }
  host().renderer().DrawMeshInstanced(meshFilter->subMeshes[0], meshMaterial,
                                      std::span<const platform::Mat4>(matrices));
}

void PropDrawer::Reflect(platform::TypeBuilder<PropDrawer>& t) {
  t.Field("meshFilter", &PropDrawer::meshFilter).Field("meshMaterial", &PropDrawer::meshMaterial);
}

}  // namespace game
