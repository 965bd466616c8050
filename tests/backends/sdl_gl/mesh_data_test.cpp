// The built-in meshes face outwards with clockwise triangles (front faces for the renderer's culling)
// and have the sizes their colliders assume.
#include "sdl_gl/mesh_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/math.h"

namespace sdl_gl_test {
namespace {

using platform::Vec3;

Vec3 P(const backends::MeshVertex& v) { return {v.px, v.py, v.pz}; }
Vec3 N(const backends::MeshVertex& v) { return {v.nx, v.ny, v.nz}; }

TEST(MeshDataTest, EveryTriangleWindsClockwiseSeenFromItsNormalsSide) {
  for (std::string_view name : backends::kBuiltInMeshes) {
    SCOPED_TRACE(std::string(name));
    backends::MeshData m = backends::BuildMesh(name);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const auto &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                 &c = m.vertices[m.indices[t + 2]];
      Vec3 face = platform::Cross(P(b) - P(a), P(c) - P(a));
      if (platform::Length(face) < 1e-7f) continue;  // a sliver at a pole
      // In a left-handed world, b-a x c-a along the outward normal is a clockwise turn seen from outside.
      EXPECT_GT(platform::Dot(face, N(a) + N(b) + N(c)), 0) << "triangle " << t / 3;
    }
  }
}

struct Extent {
  std::string_view mesh;
  Vec3 half;
};

TEST(MeshDataTest, MeshesSpanTheSizesOfTheirColliders) {
  const Extent cases[] = {{"cube", {0.5f, 0.5f, 0.5f}}, {"sphere", {0.5f, 0.5f, 0.5f}},
                          {"capsule", {0.5f, 1, 0.5f}}, {"cylinder", {0.5f, 1, 0.5f}},
                          {"quad", {0.5f, 0.5f, 0}},    {"plane", {5, 0, 5}},
                          {"ring", {0.5f, 1, 0.5f}}};
  for (const Extent& e : cases) {
    SCOPED_TRACE(std::string(e.mesh));
    Vec3 hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : backends::BuildMesh(e.mesh).vertices)
      hi = {std::max(hi.x, std::fabs(v.px)), std::max(hi.y, std::fabs(v.py)),
            std::max(hi.z, std::fabs(v.pz))};
    EXPECT_NEAR(hi.x, e.half.x, 1e-4f);
    EXPECT_NEAR(hi.y, e.half.y, 1e-4f);
    EXPECT_NEAR(hi.z, e.half.z, 1e-4f);
  }
}

// The ring is open in the middle: nothing of it lies nearer the axis than its inner radius, so a target
// above it shows through.
TEST(MeshDataTest, TheRingIsABandWithAHole) {
  float inner = 1;
  for (const auto& v : backends::BuildMesh("ring").vertices) inner = std::min(inner, std::hypot(v.px, v.pz));
  EXPECT_NEAR(inner, 0.36f, 1e-4f);
}

TEST(MeshDataTest, AnUnknownNameHasNoMeshAndNoIndex) {
  EXPECT_TRUE(backends::BuildMesh("teapot").vertices.empty());
  EXPECT_EQ(backends::BuiltInMeshIndex("teapot"), -1);
  EXPECT_EQ(backends::BuiltInMeshIndex("cylinder"), 4);
}

}  // namespace
}  // namespace sdl_gl_test
