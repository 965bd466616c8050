#include "sdl_gl/mesh_data.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace backends {
namespace {

using platform::Vec3;

void AddVertex(MeshData& m, Vec3 p, Vec3 n, float u, float v) {
  m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

// Two triangles over a, b, c, d given clockwise seen from the side the normal points to.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<uint16_t>(m.vertices.size());
  AddVertex(m, a, n, 0, 0);
  AddVertex(m, b, n, 0, 1);
  AddVertex(m, c, n, 1, 1);
  AddVertex(m, d, n, 1, 0);
  // Both triangles share the diagonal from a to c. The second face of a cube has base 4 and adds
  // 4, 5, 6, 4, 6, 7.
  for (uint16_t i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(static_cast<uint16_t>(base + i));
}

MeshData Cube() {
  MeshData m;
  const float h = 0.5f;
  // Each face: its normal and two axes in it, (u, v) chosen so that u x v points against the normal,
  // which makes the corners clockwise seen from outside in a left-handed world.
  struct Face {
    Vec3 n, u, v;
  };
  const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  // Faces share no vertices, since each corner needs a separate normal per face: 24 vertices in
  // all.
  for (const Face& f : faces) {
    Vec3 c = f.n * h;
    AddQuad(m, c - f.u * h - f.v * h, c - f.u * h + f.v * h, c + f.u * h + f.v * h, c + f.u * h - f.v * h,
            f.n);
  }
  return m;
}

// A surface of revolution about Y: rings of (radius, y, normal's radial and vertical parts).
struct Ring {
  float radius, y, nr, ny;
};

// Rings must run from top to bottom, or the triangles face inwards, and there must be at least
// two, as v divides by rings.size() - 1.
void AddRevolution(MeshData& m, const std::vector<Ring>& rings, int segments) {
  auto base = static_cast<uint16_t>(m.vertices.size());
  for (size_t r = 0; r < rings.size(); ++r) {
    // The first column is repeated at the end so that u can reach 1 at the seam instead of jumping
    // back to 0; 20 segments make 21 vertices per ring.
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * platform::kPi * static_cast<float>(s) / static_cast<float>(segments);
      float cx = std::sin(a), cz = std::cos(a);
      const Ring& g = rings[r];
      AddVertex(m, {cx * g.radius, g.y, cz * g.radius}, {cx * g.nr, g.ny, cz * g.nr},
                static_cast<float>(s) / static_cast<float>(segments),
                static_cast<float>(r) / static_cast<float>(rings.size() - 1));
    }
  }
  const int stride = segments + 1;
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
      // With a stride of 21, the first cell joins 0 and 1 to 21 and 22 in the ring below.
      auto i0 = static_cast<uint16_t>(base + r * stride + s), i1 = static_cast<uint16_t>(i0 + 1);
      auto j0 = static_cast<uint16_t>(i0 + stride), j1 = static_cast<uint16_t>(j0 + 1);
      for (uint16_t i : {i0, j0, j1, i0, j1, i1}) m.indices.push_back(i);
    }
  }
}

// Rings of a half-sphere cap of this radius centred at cy, from the pole (top when up) to the equator.
void AddCapRings(std::vector<Ring>& rings, float radius, float cy, bool up, int steps) {
  for (int i = 0; i <= steps; ++i) {
    // The lower cap counts k down, so its equator comes first and its pole last. That keeps the
    // top-to-bottom order AddRevolution needs when it follows an upper cap.
    int k = up ? i : steps - i;
    float t = static_cast<float>(k) / static_cast<float>(steps) * platform::kPi * 0.5f;
    float ny = up ? std::cos(t) : -std::cos(t);
    rings.push_back({radius * std::sin(t), cy + radius * ny, std::sin(t), ny});
  }
}

MeshData Sphere(int capSteps, int segments) {
  MeshData m;
  std::vector<Ring> rings;
  AddCapRings(rings, 0.5f, 0, true, capSteps);
  rings.pop_back();  // the equator once
  std::vector<Ring> lower;
  AddCapRings(lower, 0.5f, 0, false, capSteps);
  rings.insert(rings.end(), lower.begin(), lower.end());
  AddRevolution(m, rings, segments);
  return m;
}

// Both equators stay here, at y 0.5 and -0.5 with the same outward normals, so the strip between
// them becomes the straight side. The whole runs from y -1 to 1.
MeshData Capsule() {
  MeshData m;
  std::vector<Ring> rings;
  AddCapRings(rings, 0.5f, 0.5f, true, 6);
  AddCapRings(rings, 0.5f, -0.5f, false, 6);
  AddRevolution(m, rings, 20);
  return m;
}

// A fan around its own centre vertex, with the uv tracing the circle that fits in the unit square.
// The rim is not shared with the cylinder's side, whose normals point outwards instead of along Y.
void AddDisc(MeshData& m, float y, float ny, int segments) {
  auto centre = static_cast<uint16_t>(m.vertices.size());
  AddVertex(m, {0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
  for (int s = 0; s <= segments; ++s) {
    float a = 2 * platform::kPi * static_cast<float>(s) / static_cast<float>(segments);
    AddVertex(m, {std::sin(a) * 0.5f, y, std::cos(a) * 0.5f}, {0, ny, 0}, 0.5f + std::sin(a) * 0.5f,
              0.5f + std::cos(a) * 0.5f);
  }
  for (int s = 0; s < segments; ++s) {
    auto a = static_cast<uint16_t>(centre + 1 + s), b = static_cast<uint16_t>(a + 1);
    // The angle runs clockwise seen from above, so a disc facing down swaps a and b to be
    // clockwise from below.
    if (ny > 0) {
      for (uint16_t i : {centre, a, b}) m.indices.push_back(i);
    } else {
      for (uint16_t i : {centre, b, a}) m.indices.push_back(i);
    }
  }
}

// Two rings with purely radial normals make the side, at radius 0.5 and from y 1 down to -1.
MeshData Cylinder() {
  MeshData m;
  AddRevolution(m, {{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}}, 20);
  AddDisc(m, 1, 1, 20);
  AddDisc(m, -1, -1, 20);
  return m;
}

// A flat band round Y: outer radius 0.5, inner kRingInner, from y -1 to 1 like the cylinder, with its
// top, bottom, outer and inner faces (the tutorial's ring under a target).
MeshData RingMesh() {
  constexpr float kRingInner = 0.36f;
  constexpr int kSegments = 32;
  MeshData m;
  AddRevolution(m, {{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}}, kSegments);
  AddRevolution(m, {{kRingInner, -1, -1, 0}, {kRingInner, 1, -1, 0}}, kSegments);
  AddRevolution(m, {{kRingInner, 1, 0, 1}, {0.5f, 1, 0, 1}}, kSegments);
  AddRevolution(m, {{0.5f, -1, 0, -1}, {kRingInner, -1, 0, -1}}, kSegments);
  return m;
}

// One-sided, facing -Z.
MeshData Quad() {
  MeshData m;
  AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
  return m;
}

// Spans 10 by 10 units and faces up only.
MeshData Plane() {
  MeshData m;
  AddQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {0, 1, 0});
  return m;
}

}  // namespace

float LargestScale(const platform::Mat4& m) {
  return std::max({Length(platform::Vec3{m.m[0], m.m[1], m.m[2]}),
                   Length(platform::Vec3{m.m[4], m.m[5], m.m[6]}),
                   Length(platform::Vec3{m.m[8], m.m[9], m.m[10]})});
}

int SphereMeshFor(const platform::Mat4& model, platform::Vec3 eye) {
  constexpr float kLowRatio = 0.025f;
  const platform::Vec3 centre{model.m[12], model.m[13], model.m[14]};
  return 0.5f * LargestScale(model) < kLowRatio * Length(centre - eye) ? kLowSphereMesh : kSphereMesh;
}

float BoundingRadius(int mesh) {
  // Half the diagonal of the box around each mesh, a little over to absorb rounding.
  constexpr float kRadius[] = {0.8661f, 0.5001f, 1.0001f, 0.7072f, 1.1181f, 7.0711f, 1.1181f, 0.5001f};
  static_assert(std::size(kRadius) == std::size(kBuiltInMeshes));
  return mesh >= 0 && mesh < static_cast<int>(std::size(kRadius)) ? kRadius[mesh] : 1e9f;
}

// Rows of the matrix (column-major): left = w + x, right = w - x, bottom = w + y, top = w - y, and the
// eye's plane, w. Near and far are left alone, so that the depth convention does not matter.
ViewVolume::ViewVolume(const platform::Mat4& clip) {
  auto row = [&clip](int r, int i) { return clip.m[i * 4 + r]; };
  const int rows[5][2] = {{0, 1}, {0, -1}, {1, 1}, {1, -1}, {3, 0}};
  for (int p = 0; p < 5; ++p) {
    float len2 = 0;
    for (int i = 0; i < 4; ++i) {
      planes[p][i] = row(3, i) + static_cast<float>(rows[p][1]) * row(rows[p][0], i);
      if (i < 3) len2 += planes[p][i] * planes[p][i];
    }
    const float inv = len2 > 0 ? 1 / std::sqrt(len2) : 0;
    for (float& v : planes[p]) v *= inv;
  }
}

bool ViewVolume::MayShow(platform::Vec3 c, float radius) const {
  for (const auto& p : planes)
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
  return true;
}

// The match is exact, including case; an unknown name gives -1.
int BuiltInMeshIndex(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kBuiltInMeshes)); ++i)
    if (kBuiltInMeshes[i] == name) return i;
  return -1;
}

MeshData BuildMesh(std::string_view name) {
  switch (BuiltInMeshIndex(name)) {
    case 0:
      return Cube();
    case 1:
      return Sphere(8, 20);
    case 2:
      return Capsule();
    case 3:
      return Quad();
    case 4:
      return Cylinder();
    case 5:
      return Plane();
    case 6:
      return RingMesh();
    case 7:
      return Sphere(4, 12);
    default:
      return {};
  }
}

}  // namespace backends
