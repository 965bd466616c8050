/*
 * Tables and small object trees for the static helpers in Util. The number helpers are checked at
 * their edges: signs, zero, tolerance and values outside the range. The tree helpers get objects
 * built without a scene, arranged so that a search that goes too deep, or a walk that stops too
 * early, gives a different result.
 */
#include "common/util.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace {

using Orvela::Util;

// The fraction is cut off and a half is added away from zero: 2.7 becomes 2 and then 2.5, while
// 3.0 becomes 3.5. Negative zero gives +0.5, so it counts as not negative.
TEST(UtilTest, RoundToNeareastHalfKeepsTheSignAndAddsAHalf) {
  const std::pair<float, float> table[] = {{2.7f, 2.5f},   {-2.7f, -2.5f}, {3.0f, 3.5f}, {0.0f, 0.5f},
                                           {-0.2f, -0.5f}, {0.2f, 0.5f},   {-0.0f, 0.5f}};
  for (auto [in, out] : table) EXPECT_FLOAT_EQ(Util::RoundToNeareastHalf(in), out) << in;
}

TEST(UtilTest, AngleDirHasADeadZoneJustBelowZero) {
  const platform::Vec3 up{0, 1, 0}, fwd{0, 0, 1};
  // cross(up, fwd) is +X, so d is the target's x.
  const std::pair<float, float> table[] = {{0.5f, 1}, {0.0f, 0}, {-0.005f, 0}, {-0.01f, 0}, {-0.02f, -1}};
  for (auto [x, out] : table) EXPECT_EQ(Util::AngleDir(fwd, {x, 0, 1}, up), out) << x;
}

TEST(UtilTest, RemapAndAlmostEqual) {
  EXPECT_FLOAT_EQ(Util::Remap(5, 0, 10, 100, 200), 150);
  EXPECT_FLOAT_EQ(Util::Remap(20, 0, 10, 0, 1), 2);  // no clamping
  EXPECT_TRUE(Util::AlmostEqual({1, 2, 3}, {1.05f, 1.95f, 3}, 0.1f));
  // Two components match exactly; the third, off by 0.2, is enough to fail.
  EXPECT_FALSE(Util::AlmostEqual({1, 2, 3}, {1, 2, 3.2f}, 0.1f));
}

TEST(UtilTest, ChildSearchesLookAtDirectChildrenOnly) {
  platform::SceneObject root("Root");
  platform::SceneObject& a = root.AddChild("Step");
  platform::SceneObject& b = root.AddChild("Other");
  platform::SceneObject& c = root.AddChild("Step");
  // Has both the name and the tag searched for, one level too deep. Its parent comes before c, so
  // a depth-first search would return it first.
  b.AddChild("Step").set_tag("Finish");
  c.set_tag("Finish");

  auto steps = Util::FindChildren(root, "Step");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0], &a);
  EXPECT_EQ(steps[1], &c);
  EXPECT_TRUE(Util::FindChildren(root, "Missing").empty());
  // The object itself bears the name, but a search does not include its own root.
  EXPECT_TRUE(Util::FindChildren(a, "Step").empty());
  EXPECT_EQ(Util::FindChildWithTag(root, "Finish"), &c);
  EXPECT_EQ(Util::FindChildWithTag(a, "Finish"), nullptr);
}

TEST(UtilTest, MeshWalksSwitchRenderersAndCollidersOfTheWholeTree) {
  platform::SceneObject root("Root");
  auto& rootMesh = root.Add<platform::MeshRenderer>();
  auto& rootBox = root.Add<platform::BoxCollider>();
  platform::SceneObject& bare = root.AddChild("NoMesh");  // skipped, not a crash
  auto& bareBox = bare.Add<platform::BoxCollider>();
  auto& leafMesh = bare.AddChild("Leaf").Add<platform::MeshRenderer>();

  // The collider on the object without a renderer is in the list: a missing renderer must stop
  // neither the rest of that object nor its children.
  const platform::Component* all[] = {&rootMesh, &rootBox, &bareBox, &leafMesh};

  Util::HideMeshRecursively(root);
  for (const platform::Component* c : all) EXPECT_FALSE(c->enabled());
  Util::ShowMeshRecursively(root);
  for (const platform::Component* c : all) EXPECT_TRUE(c->enabled());
}

TEST(UtilTest, SetLayerRecursivelyReachesEveryDescendant) {
  platform::SceneObject root("Root");
  // Two levels down, so setting the layer on direct children alone would miss it.
  platform::SceneObject& leaf = root.AddChild("A").AddChild("B");
  Util::SetLayerRecursively(root, 7);
  EXPECT_EQ(root.layer(), 7);
  EXPECT_EQ(leaf.layer(), 7);
}

}  // namespace
