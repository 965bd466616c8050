/*
 * Registers the drawing types by name, so that they can be looked up in the registry.
 * SkinnedMeshRenderer is linked to MeshRenderer only after both have been added.
 */
#include "platform/render/register_types.h"

#include "platform/content/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Add<Material>("Material");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<MeshFilter>("MeshFilter");
  registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.SetBase<SkinnedMeshRenderer, MeshRenderer>();
  registry.Add<Camera>("Camera");
}

}  // namespace platform
