/*
 * Passes one enabled state on to each renderer listed in parts, skipping references that resolve
 * to nothing, and registers that list for reflection.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/content/type_registry.h"

namespace platform {

void SkinnedMeshRenderer::ShowParts(bool shown) {
  for (const Ref<MeshRenderer>& p : parts)
    if (MeshRenderer* r = p.get()) r->SetEnabled(shown);
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Field("parts", &SkinnedMeshRenderer::parts);
}

}  // namespace platform
