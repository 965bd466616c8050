#pragma once
// The built-in meshes as vertex and index arrays, with normals and texture coordinates. Sizes follow
// the colliders they stand for: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 high
// and 1 across, a unit quad in the XY plane facing -Z, and a 10 x 10 plane facing +Y. Triangles wind
// clockwise seen from outside (the world is left-handed).

#include <cstdint>
#include <string_view>
#include <vector>

namespace backends {

struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

/// The names BuildMesh knows, in a fixed order (a mesh's index is its place here).
inline constexpr std::string_view kBuiltInMeshes[] = {"cube",     "sphere", "capsule", "quad",
                                                      "cylinder", "plane",  "ring"};

/// The built-in mesh of this name; empty for an unknown name.
MeshData BuildMesh(std::string_view name);
/// The index of a built-in mesh in kBuiltInMeshes, or -1.
int BuiltInMeshIndex(std::string_view name);

}  // namespace backends
