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
  const Extent cases[] = {
      {"cube", {0.5f, 0.5f, 0.5f}}, {"sphere", {0.5f, 0.5f, 0.5f}}, {"sphere_low", {0.5f, 0.5f, 0.5f}},
      {"capsule", {0.5f, 1, 0.5f}}, {"cylinder", {0.5f, 1, 0.5f}},  {"quad", {0.5f, 0.5f, 0}},
      {"plane", {5, 0, 5}},         {"ring", {0.5f, 1, 0.5f}}};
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

TEST(MeshDataTest, FarSpheresAreDrawnLowWithUnderAThirdOfTheTriangles) {
  EXPECT_EQ(backends::BuildMesh("sphere").indices.size(), 640u * 3);
  EXPECT_EQ(backends::BuildMesh("sphere_low").indices.size(), 192u * 3);
  const Vec3 eye{3, 2, -4};
  // Radius 0.5 x scale against a fortieth of the distance; the largest axis counts, turned or not.
  const struct {
    const char* what;
    platform::Mat4 model;
    int mesh;
  } cases[] = {
      {"radius 0.5, 19.9 away", platform::Mat4::TRS({3, 2, 15.9f}, platform::Quat::Identity(), Vec3::One()),
       backends::kSphereMesh},
      {"radius 0.5, 20.1 away", platform::Mat4::TRS({3, 2, 16.1f}, platform::Quat::Identity(), Vec3::One()),
       backends::kLowSphereMesh},
      {"flattened but 2 wide, 30 away",
       platform::Mat4::TRS({3, 2, 26}, platform::Quat::AngleAxis(40, Vec3::Up()), {2, 0.2f, 0.5f}),
       backends::kSphereMesh},
      {"the same, 50 away",
       platform::Mat4::TRS({3, 2, 46}, platform::Quat::AngleAxis(40, Vec3::Up()), {2, 0.2f, 0.5f}),
       backends::kLowSphereMesh},
  };
  for (const auto& c : cases) EXPECT_EQ(backends::SphereMeshFor(c.model, eye), c.mesh) << c.what;
}

TEST(MeshDataTest, TheViewVolumeLeavesOutOnlySpheresWhollyOutsideIt) {
  // A 90-degree view looking down -Z from an eye at (2, 1, 5), turned 30 degrees about Y.
  platform::Mat4 projection;
  projection.m[10] = -1.002f;
  projection.m[11] = -1;
  projection.m[14] = -0.2002f;
  projection.m[15] = 0;
  const platform::Quat turn = platform::Quat::AngleAxis(30, Vec3::Up());
  const platform::Mat4 eye = platform::Mat4::TRS({2, 1, 5}, turn, Vec3::One());
  const backends::ViewVolume volume(projection * eye.Inverse());
  // Points given in the eye's frame: x right, y up, -z ahead.
  auto at = [&](Vec3 local) { return eye.MultiplyPoint(local); };
  const struct {
    const char* what;
    Vec3 local;
    float radius;
    bool shows;
  } cases[] = {
      {"ahead", {0, 0, -10}, 1, true},
      {"far to the left", {-20, 0, -10}, 1, false},
      {"its edge inside the left side", {-10.5f, 0, -10}, 1, true},
      {"just past the right side", {11.5f, 0, -10}, 1, false},
      {"above the top", {0, 14, -10}, 1, false},
      {"behind the eye", {0, 0, 3}, 1, false},
      {"behind the eye but reaching past it", {0, 0, 3}, 4, true},
  };
  for (const auto& c : cases) EXPECT_EQ(volume.MayShow(at(c.local), c.radius), c.shows) << c.what;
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
