/*
 * Issues a single instanced draw per frame, collecting one matrix for each active child. OnFrame
 * does nothing without a mesh filter or sub-mesh; with no active children it still calls the
 * renderer, with an empty span.
 */
#include "effects/prop_drawer.h"

#include <span>

#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/scene/host.h"

namespace game {

platform::Mat4 PropDrawer::Placement(const platform::SceneObject& child) {
  return platform::Mat4::TRS(child.position(), child.rotation(), child.localScale());
}

void PropDrawer::OnFrame() {
  if (!meshFilter || meshFilter->subMeshCount() == 0) return;
  // The same for all copies, so it is fetched once; the child's matrix stays on the left of the
  // product.
  const platform::Mat4 inside = meshFilter->SubMeshPlacement(0);
  matrices.clear();
  for (const platform::SceneObject* child : object().children())
    if (child->activeSelf()) matrices.push_back(Placement(*child) * inside);
  host().renderer().DrawMeshInstanced(meshFilter->subMeshes[0], meshMaterial,
                                      std::span<const platform::Mat4>(matrices));
  matrices.clear();
}

void PropDrawer::Reflect(platform::TypeBuilder<PropDrawer>& t) {
  t.Field("meshFilter", &PropDrawer::meshFilter).Field("meshMaterial", &PropDrawer::meshMaterial);
}

}  // namespace game
