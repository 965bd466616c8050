#pragma once
// The built-in meshes as vertex and index arrays, with normals and texture coordinates. Sizes follow
// the colliders they stand for: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 high
// and 1 across, a unit quad in the XY plane facing -Z, and a 10 x 10 plane facing +Y. Triangles wind
// clockwise seen from outside (the world is left-handed).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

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

/// The names BuildMesh knows, in a fixed order (a mesh's index is its place here). "sphere_low" is the
/// sphere with under a third of its triangles, which the renderer draws for props far from the camera.
inline constexpr std::string_view kBuiltInMeshes[] = {"cube",     "sphere", "capsule", "quad",
                                                      "cylinder", "plane",  "ring",    "sphere_low"};
inline constexpr int kSphereMesh = 1, kLowSphereMesh = 7;

/// The largest of a placement's three axis scales.
float LargestScale(const platform::Mat4& m);
/// The sphere to draw for a sphere instance placed by model, seen from eye: the low one when its radius
/// is under a fortieth of its distance (about 50 pixels across in a 1280-pixel-high view), where a
/// third of the triangles looks the same.
int SphereMeshFor(const platform::Mat4& model, platform::Vec3 eye);

/// The radius of a sphere about the origin that holds the built-in mesh of this index, before scale.
float BoundingRadius(int mesh);

/// The planes (a, b, c, d with a unit normal pointing in) of the part of the world a camera sees to the
/// sides and in front of its eye, from its clip-from-world matrix: what lies wholly outside one of them
/// is not drawn.
struct ViewVolume {
  explicit ViewVolume(const platform::Mat4& clipFromWorld);
  /// Whether a sphere may show: false only when it lies wholly outside a plane.
  bool MayShow(platform::Vec3 centre, float radius) const;
  float planes[5][4];
};

/// The built-in mesh of this name; empty for an unknown name.
MeshData BuildMesh(std::string_view name);
/// The index of a built-in mesh in kBuiltInMeshes, or -1.
int BuiltInMeshIndex(std::string_view name);

}  // namespace backends
