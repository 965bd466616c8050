#pragma once
// Holds the mesh an instanced drawer draws: a list of sub-meshes, each a built-in mesh placed inside
// the mesh's own space (a tree is a trunk and a crown above it). Sub-mesh i is drawn with material i.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class MeshFilter : public Component {
 public:
  /// Built-in mesh names ("cube", "sphere", ...), one per sub-mesh.
  std::vector<std::string> subMeshes = {"cube"};
  /// Where each sub-mesh sits in the mesh's space; missing entries are the origin.
  std::vector<Vec3> subMeshOffsets;
  /// Each sub-mesh's size in the mesh's space; missing entries are 1.
  std::vector<Vec3> subMeshScales;

  size_t subMeshCount() const { return subMeshes.size(); }
  /// Sub-mesh i's placement inside the mesh.
  Mat4 SubMeshPlacement(size_t i) const {
    return Mat4::TRS(i < subMeshOffsets.size() ? subMeshOffsets[i] : Vec3{}, Quat{},
                     i < subMeshScales.size() ? subMeshScales[i] : Vec3::One());
  }

  static void Reflect(TypeBuilder<MeshFilter>& t);
};

}  // namespace platform
