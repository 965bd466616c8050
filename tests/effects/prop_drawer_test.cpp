/*
 * Parent objects with marker children are given a drawer, and the instanced batches it queues are
 * compared with where the children stand. A test fills the drawer's fields, runs a frame, then
 * calls OnFrame by hand and reads the renderer's queue before another frame draws it. PropDrawer
 * is held to one batch of the active children, PropDrawerMulti to one batch per listed material
 * that has a sub-mesh, hidden children included. For both, a copy takes the child's world position
 * and rotation but its local scale.
 */
#include "effects/prop_drawer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "effects/prop_drawer_multi.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace game {
namespace {

using platform::Mat4;
using platform::Quat;
using platform::Vec3;
using testing_support::ExpectNear;

// The translation is the fourth column of the matrix; at() takes the row first, then the column.
Vec3 TranslationOf(const Mat4& m) { return {m.at(0, 3), m.at(1, 3), m.at(2, 3)}; }
// Transforming a unit vector as a direction leaves the translation out, so the length is the X
// scale whatever the rotation.
float XScaleOf(const Mat4& m) { return platform::Length(m.MultiplyVector(Vec3::Right())); }

// Tests tell materials apart by address, so the three members need no contents of their own.
class PropDrawerTest : public testing_support::SceneFixture {
 protected:
  /// A turned, scaled parent off the origin with n markers along its local +X.
  platform::SceneObject& MakeProps(int n) {
    platform::SceneObject& root = Make("Props");
    // Position, turn and scale all differ from the identity, so mixing up local and world values
    // shows. Markers one local unit apart stand 3 world units apart, and their world scale is 0.5
    // * 3 = 1.5 while the local one stays 0.5.
    root.SetPosition({10, 0, 40});
    root.SetRotation(Quat::Euler({0, 90, 0}));
    root.SetLocalScale({3, 3, 3});
    for (int i = 0; i < n; ++i) {
      platform::SceneObject& c = Make("Tree" + std::to_string(i), &root);
      c.SetLocalPosition({static_cast<float>(i), 0, 0});
      c.SetLocalScale({0.5f, 0.5f, 0.5f});
    }
    // Each call points filter at the newest root's mesh filter, so a test that builds props in a
    // loop must set the sub-meshes again in every pass.
    filter = &root.Add<platform::MeshFilter>();
    return root;
  }

  /// What one OnFrame of the drawer queues, read before the frame's draw empties the queue.
  template <typename Drawer>
  const std::vector<platform::InstancedBatch>& DrawOnce(Drawer& drawer) {
    // Earlier frames have already emptied the queue, so it holds only what this call adds. The
    // returned reference is to the live queue and has to be read before the next frame.
    drawer.OnFrame();
    return host().renderer().instancedBatches();
  }
  const Mat4& Matrix(const platform::InstancedBatch& b, size_t i) {
    // The batches share one matrix array; first is where this batch's run begins, and i counts
    // from there.
    return host().renderer().instanceMatrices()[b.first + i];
  }

  platform::MeshFilter* filter = nullptr;
  platform::Material bark, leaves, flowers;
};

// Hidden children leave no gap: with 1 and 3 off, instances 0, 1 and 2 are children 0, 2 and 4.
TEST_F(PropDrawerTest, DrawsOnlyActiveChildrenInChildOrderAtTheirLocalScale) {
  platform::SceneObject& root = MakeProps(5);
  root.child(1)->SetActive(false);
  root.child(3)->SetActive(false);
  Make("Branch", root.child(0));  // not a direct child: no copy of its own
  filter->subMeshes = {"cylinder", "sphere"};
  auto& drawer = root.Add<PropDrawer>();
  drawer.meshFilter = filter;
  drawer.meshMaterial = &bark;
  RunFrames(1);
  const auto& batches = DrawOnce(drawer);
  // An ASSERT, because the lines below index the first batch and must not run on an empty queue.
  ASSERT_EQ(batches.size(), 1u) << "sub-mesh 0 only";
  EXPECT_EQ(batches[0].mesh, "cylinder");
  EXPECT_EQ(batches[0].material, &bark);
  ASSERT_EQ(batches[0].count, 3u);
  const int shown[] = {0, 2, 4};
  for (size_t i = 0; i < 3; ++i) {
    ExpectNear(TranslationOf(Matrix(batches[0], i)), root.child(shown[i])->position());
    // Applying the parent's scale as well would give 0.5 * 3 = 1.5.
    EXPECT_NEAR(XScaleOf(Matrix(batches[0], i)), 0.5f, 1e-5f) << "the parent's scale is not applied";
  }
}

// With nothing to show, the queue must stay empty; a batch with a count of zero would fail too.
TEST_F(PropDrawerTest, NoActiveChildDrawsNothing) {
  platform::SceneObject& root = MakeProps(2);
  for (auto* c : root.children()) c->SetActive(false);
  auto& drawer = root.Add<PropDrawer>();
  drawer.meshFilter = filter;
  RunFrames(1);
  EXPECT_TRUE(DrawOnce(drawer).empty());
}

TEST_F(PropDrawerTest, MultiDrawsEverySubMeshWithItsMaterialAndAllChildren) {
  platform::SceneObject& root = MakeProps(4);
  root.child(2)->SetActive(false);
  filter->subMeshes = {"cylinder", "sphere", "cube"};
  // Two offsets for three sub-meshes: the last one has no entry and is expected to sit at height
  // 0.
  filter->subMeshOffsets = {{0, 0.5f, 0}, {0, 1.5f, 0}};
  auto& drawer = root.Add<PropDrawerMulti>();
  drawer.meshFilter = filter;
  drawer.meshMaterials = {&bark, &leaves, &flowers};
  RunFrames(1);
  const auto& batches = DrawOnce(drawer);
  ASSERT_EQ(batches.size(), 3u);
  const char* meshes[] = {"cylinder", "sphere", "cube"};
  const platform::Material* materials[] = {&bark, &leaves, &flowers};
  const float heights[] = {0.5f, 1.5f, 0};
  // The offset is scaled by the child's 0.5, so the heights above the child are 0.25, 0.75 and 0.
  // Instance 3 is child 3 because the hidden child 2 keeps its slot. The parent turns about Y
  // only, so an offset along Y still points straight up in the world.
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(batches[s].mesh, meshes[s]);
    EXPECT_EQ(batches[s].material, materials[s]);
    ASSERT_EQ(batches[s].count, 4u) << "inactive children are drawn too";
    // The sub-mesh sits inside the copy, scaled with the child.
    ExpectNear(TranslationOf(Matrix(batches[s], 3)),
               root.child(3)->position() + Vec3{0, heights[s] * 0.5f, 0});
  }
}

// Three materials meet two sub-meshes: the third material is dropped, the first two still draw,
// and one warning names the object so that the set-up can be found.
TEST_F(PropDrawerTest, MultiDrawsNoSubMeshTheMeshLacksAndSaysSo) {
  platform::SceneObject& root = MakeProps(2);
  filter->subMeshes = {"cylinder", "sphere"};
  auto& drawer = root.Add<PropDrawerMulti>();
  drawer.meshFilter = filter;
  drawer.meshMaterials = {&bark, &leaves, &flowers};
  RunFrames(1);
  const auto& batches = DrawOnce(drawer);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[1].material, &leaves);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_NE(warnings()[0].find("Props"), std::string::npos) << warnings()[0];
}

// The mesh has three sub-meshes in every pass, so the length of the material list alone decides
// the number of batches; an empty list draws nothing.
TEST_F(PropDrawerTest, MultiDrawsOneBatchPerListedMaterial) {
  struct Case {
    size_t materials;
    size_t draws;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.materials);
    platform::SceneObject& root = MakeProps(2);
    filter->subMeshes = {"cylinder", "sphere", "cube"};
    auto& drawer = root.Add<PropDrawerMulti>();
    drawer.meshFilter = filter;
    const platform::Material* all[] = {&bark, &leaves, &flowers};
    drawer.meshMaterials.assign(all, all + c.materials);
    RunFrames(1);
    const auto& batches = DrawOnce(drawer);
    ASSERT_EQ(batches.size(), c.draws);
    for (size_t s = 0; s < c.draws; ++s) EXPECT_EQ(batches[s].material, all[s]);
    // The old root goes, and a frame passes, before the next pass builds another object with the
    // same name.
    scene().Destroy(root);
    RunFrames(1);
  }
}

// Both drawers go through the same steps, held by their common base class since only OnFrame is
// needed.
TEST_F(PropDrawerTest, MovingTurningOrRescalingAChildChangesItsCopyNextFrame) {
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi);
    platform::SceneObject& root = MakeProps(2);
    platform::Behaviour* drawer = nullptr;
    if (multi) {
      auto& d = root.Add<PropDrawerMulti>();
      d.meshFilter = filter;
      d.meshMaterials = {&bark};
      drawer = &d;
    } else {
      auto& d = root.Add<PropDrawer>();
      d.meshFilter = filter;
      drawer = &d;
    }
    RunFrames(1);
    platform::SceneObject& tree = *root.child(1);
    // Position and rotation are set in world space under a turned, scaled parent, so a drawer that
    // used the child's local values would miss them.
    tree.SetPosition({-4, 2, 7});
    tree.SetRotation(Quat::Euler({0, 30, 0}));
    tree.SetLocalScale({2, 2, 2});
    RunFrames(1);
    drawer->OnFrame();
    const auto& batches = host().renderer().instancedBatches();
    ASSERT_EQ(batches.size(), 1u);
    const Mat4& m = Matrix(batches[0], 1);
    ExpectNear(TranslationOf(m), {-4, 2, 7});
    // The length is the local scale 2; with the parent's scale of 3 it would be 6.
    ExpectNear(m.MultiplyVector(Vec3::Forward()), Quat::Euler({0, 30, 0}) * Vec3::Forward() * 2);
    scene().Destroy(root);
    RunFrames(1);
  }
}

// The copy count is the smaller of the slots taken at set-up and the children now present: three
// slots with five children draw 3, with four children still 3, with two children 2.
TEST_F(PropDrawerTest, MultiLeavesOutChildrenAddedAfterSetUpAndDrawsFewerWhenRemoved) {
  platform::SceneObject& root = MakeProps(3);
  auto& drawer = root.Add<PropDrawerMulti>();
  drawer.meshFilter = filter;
  drawer.meshMaterials = {&bark};
  RunFrames(1);
  Make("Late", &root);
  Make("Later", &root);
  EXPECT_EQ(DrawOnce(drawer)[0].count, 3u) << "only the slots counted at set-up";
  RunFrames(1);
  scene().Destroy(*root.child(0));
  RunFrames(1);
  EXPECT_EQ(DrawOnce(drawer)[0].count, 3u);
  // Two different children go in the same frame, which takes the four that are left down to two,
  // below the slot count.
  scene().Destroy(*root.child(0));
  scene().Destroy(*root.child(0 + 1));
  RunFrames(1);
  EXPECT_EQ(DrawOnce(drawer)[0].count, 2u);
}

// A drawer keeps its copies from frame to frame: after each change, what it draws must be what a drawer
// that never drew before draws, to the bit.
TEST_F(PropDrawerTest, KeptCopiesFollowEveryChangeThatPlacesThem) {
  using platform::SceneObject;
  // A change is applied after the kept drawer has had frames to draw in, and may run frames itself
  // when it needs several steps.
  struct Case {
    const char* what;
    std::function<void(SceneObject& root)> change;
  } cases[] = {
      {"nothing", [](SceneObject&) {}},
      {"the parent moves",
       [](SceneObject& root) {
         root.SetPosition({1, 2, 3});
       }},
      {"the parent turns",
       [](SceneObject& root) {
         root.SetRotation(Quat::Euler({0, 45, 0}));
       }},
      {"the parent's parent moves",
       [this](SceneObject& root) {
         SceneObject& holder = Make("Holder");
         root.SetParent(&holder);
         // This frame lets the kept drawer draw under its new parent first, so that the holder's
         // move is a change in an ancestor alone.
         RunFrames(1);
         holder.SetPosition({0, 5, 0});
       }},
      {"a child moves",
       [](SceneObject& root) {
         root.child(1)->SetLocalPosition({0, 0, 9});
       }},
      {"a child is rescaled",
       [](SceneObject& root) {
         root.child(2)->SetLocalScale({4, 4, 4});
       }},
      {"a child is hidden", [](SceneObject& root) { root.child(1)->SetActive(false); }},
      {"a child is replaced",
       [this](SceneObject& root) {
         scene().Destroy(*root.child(0));
         // The child is gone before its replacement arrives. The count returns to three, so the
         // multi drawer has a slot for each child, but the children behind the removed one have
         // moved up.
         RunFrames(1);
         Make("New", &root).SetLocalPosition({7, 0, 0});
       }},
      {"a sub-mesh moves inside the mesh",
       [this](SceneObject&) {
         filter->subMeshOffsets = {{0, 2, 0}};
       }},
  };
  for (bool multi : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (multi ? ", multi" : ""));
      SceneObject& root = MakeProps(3);
      auto add = [&]() -> platform::Behaviour& {
        if (multi) {
          auto& d = root.Add<PropDrawerMulti>();
          d.meshFilter = filter;
          d.meshMaterials = {&bark};
          return d;
        }
        auto& d = root.Add<PropDrawer>();
        d.meshFilter = filter;
        return d;
      };
      platform::Behaviour& kept = add();
      RunFrames(2);
      c.change(root);
      RunFrames(1);
      // The second drawer joins the same object after the change, with the same filter, so both
      // have identical input and only the kept one has a past.
      platform::Behaviour& fresh = add();
      RunFrames(1);
      // The call order fixes the batch order: batch 0 is the kept drawer's, batch 1 the fresh
      // one's.
      kept.OnFrame();
      fresh.OnFrame();
      const auto& batches = host().renderer().instancedBatches();
      ASSERT_EQ(batches.size(), 2u);
      ASSERT_EQ(batches[0].count, batches[1].count);
      // The raw bytes are compared, so even a rounding difference or a zero of the other sign
      // fails.
      for (size_t i = 0; i < batches[0].count; ++i)
        EXPECT_EQ(std::memcmp(Matrix(batches[0], i).m, Matrix(batches[1], i).m, sizeof(Mat4::m)), 0) << i;
      // Destroying from the top also removes the holder that one case puts above the root; in the
      // other cases Root() is the props object itself.
      scene().Destroy(root.Root());
      RunFrames(1);
    }
  }
}

}  // namespace
}  // namespace game
