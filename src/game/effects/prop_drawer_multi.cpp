/*
 * Draws the children as instances once per sub-mesh, pairing sub-mesh s with material s.
 * OnFirstFrame fixes the number of slots and sizes the buffers, and must run before OnFrame draws.
 * OnFrame then refreshes the shared child placements once and rebuilds only those sub-mesh blocks
 * whose inputs changed.
 */
#include "effects/prop_drawer_multi.h"

#include <algorithm>
#include <span>

#include "effects/prop_drawer.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/scene/host.h"

namespace game {

void PropDrawerMulti::OnFirstFrame() {
  slots_ = object().children().size();
  placements_.Update(object(), slots_);
  if (meshFilter) {
    // One block of slots_ matrices per sub-mesh: 10 children and 3 sub-meshes need 30.
    placed_.resize(slots_ * meshFilter->subMeshCount());
    insides_.resize(meshFilter->subMeshCount());
  }
  canDraw = true;
  if (meshFilter && meshMaterials.size() > meshFilter->subMeshCount())
    platform::Warning("PropDrawerMulti on " + object().Path() +
                      ": more materials than sub-meshes; the extra "
                      "ones are not drawn");
}

// Children added after set-up have no slot and are left out rather than written past the list.
size_t PropDrawerMulti::CopyCount() const { return std::min(object().children().size(), slots_); }

void PropDrawerMulti::OnFrame() {
  if (!canDraw || !meshFilter) return;
  const size_t count = CopyCount();
  const bool placementsChanged = placements_.Update(object(), count);
  // Set-up has already called Update, so the first call here can report no change; placedCount_
  // starts at SIZE_MAX, which forces the first build.
  const bool countChanged = placedCount_ != count;
  placedCount_ = count;
  // The shorter list decides, so neither index below runs past its end.
  const size_t drawn = std::min(meshMaterials.size(), meshFilter->subMeshCount());
  if (placed_.size() < drawn * slots_) placed_.resize(drawn * slots_);  // a mesh swapped in after set-up
  if (insides_.size() < drawn) insides_.resize(drawn);
  for (size_t s = 0; s < drawn; ++s) {
    // The stride is slots_, not count: with 10 slots, sub-mesh 2 starts at 20 even if only 7
    // children remain.
    platform::Mat4* placed = placed_.data() + s * slots_;
    const platform::Mat4 inside = meshFilter->SubMeshPlacement(s);
    // The index test covers sub-meshes not drawn last frame: if the drawn number goes from 3 to 2
    // and back, block 2 may be stale and is rebuilt.
    if (placementsChanged || countChanged || s >= builtSubMeshes_ || !SameBits(inside, insides_[s])) {
      insides_[s] = inside;
      for (size_t i = 0; i < count; ++i) placed[i] = placements_.placement(i) * inside;
    }
    host().renderer().DrawMeshInstanced(meshFilter->subMeshes[s], meshMaterials[s],
                                        std::span<const platform::Mat4>(placed, count));
  }
  builtSubMeshes_ = drawn;  // a sub-mesh left out was not kept up to date
}

void PropDrawerMulti::Reflect(platform::TypeBuilder<PropDrawerMulti>& t) {
  t.Field("meshFilter", &PropDrawerMulti::meshFilter)
      .Field("meshMaterials", &PropDrawerMulti::meshMaterials)
      .Field("canDraw", &PropDrawerMulti::canDraw);
}

}  // namespace game
