/*
 * Exposes the three sub-mesh lists as named fields; entries with the same index describe one
 * sub-mesh.
 */
#include "platform/render/mesh_filter.h"

#include "platform/content/type_registry.h"

namespace platform {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
  t.Field("subMeshes", &MeshFilter::subMeshes)
      .Field("subMeshOffsets", &MeshFilter::subMeshOffsets)
      .Field("subMeshScales", &MeshFilter::subMeshScales);
}

}  // namespace platform
