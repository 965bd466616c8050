/*
 * Keeps one placement per child and draws them once for each sub-mesh that has a material.
 * OnFirstFrame fixes the size of both matrix lists, and OnFrame then refreshes and reuses them
 * without resizing, so the number of copies can shrink but not grow.
 */
#include "effects/prop_drawer_multi.h"

#include <algorithm>
#include <span>

#include "effects/prop_drawer.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/scene/host.h"

namespace game {

void PropDrawerMulti::OnFirstFrame() {
  matrices.resize(object().children().size());
  placed_.resize(matrices.size());
  WriteMatrices(matrices.size());
  canDraw = true;
  if (meshFilter && meshMaterials.size() > meshFilter->subMeshCount())
    platform::Warning("PropDrawerMulti on " + object().Path() +
                      ": more materials than sub-meshes; the extra "
                      "ones are not drawn");
}

// Children added after set-up have no slot and are left out rather than written past the list.
size_t PropDrawerMulti::CopyCount() const { return std::min(object().children().size(), matrices.size()); }

void PropDrawerMulti::WriteMatrices(size_t count) {
  const auto& children = object().children();
  for (size_t i = 0; i < count; ++i) matrices[i] = PropDrawer::Placement(*children[i]);
}

void PropDrawerMulti::OnFrame() {
  if (!canDraw || !meshFilter) return;
  const size_t count = CopyCount();
  WriteMatrices(count);
  // The shorter list decides: 3 materials on 2 sub-meshes give 2 draws, and 1 material on 2
  // sub-meshes gives 1.
  const size_t drawn = std::min(meshMaterials.size(), meshFilter->subMeshCount());
  for (size_t s = 0; s < drawn; ++s) {
    const platform::Mat4 inside = meshFilter->SubMeshPlacement(s);
    // The product goes into placed_ so that matrices stays unchanged and the next sub-mesh starts
    // from the same child placements.
    for (size_t i = 0; i < count; ++i) placed_[i] = matrices[i] * inside;
    host().renderer().DrawMeshInstanced(meshFilter->subMeshes[s], meshMaterials[s],
                                        std::span<const platform::Mat4>(placed_.data(), count));
  }
}

void PropDrawerMulti::Reflect(platform::TypeBuilder<PropDrawerMulti>& t) {
  t.Field("meshFilter", &PropDrawerMulti::meshFilter)
      .Field("meshMaterials", &PropDrawerMulti::meshMaterials)
      .Field("canDraw", &PropDrawerMulti::canDraw);
}

}  // namespace game
