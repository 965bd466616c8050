#include <gtest/gtest.h>

#include "camera/add_after_delay.h"
#include "camera/camera_target_group_controller.h"
#include "camera/remove_after_delay.h"
#include "platform/camrig/target_group.h"
#include "platform/camrig/virtual_camera.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace {

using game::CameraTargetGroupController;
using platform::TargetGroup;

class CameraTargetGroupTest : public testing_support::SceneFixture {
 protected:
  CameraTargetGroupTest() {
    platform::SceneObject& o = Make("Group");
    o.SetPosition({4, 1, -3});
    group = &o.Add<TargetGroup>();
    controller = &o.Add<CameraTargetGroupController>();
  }

  const TargetGroup::Member* Entry(const platform::SceneObject* member) const {
    for (const TargetGroup::Member& m : group->members())
      if (m.object.get() == member) return &m;
    return nullptr;
  }

  TargetGroup* group = nullptr;
  CameraTargetGroupController* controller = nullptr;
};

TEST_F(CameraTargetGroupTest, AddedMemberRampsUpByAHundredthAFrameAndStopsShortOfOne) {
  platform::SceneObject& member = Make("Member");
  controller->AddMember(&member);
  ASSERT_NE(Entry(&member), nullptr);
  EXPECT_EQ(Entry(&member)->weight, 0) << "in the group at once, at weight 0";
  EXPECT_EQ(Entry(&member)->radius, 0);
  float expected = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    RunFrames(1);
    expected += 0.01f;
    ASSERT_EQ(Entry(&member)->weight, expected) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(expected, 0.9999993f);
  RunFrames(5);
  EXPECT_EQ(Entry(&member)->weight, expected) << "the ramp ended in frame 101 without reaching 1";
  EXPECT_EQ(controller->object().Get<game::AddAfterDelay>(), nullptr) << "the ramp is gone";
}

TEST_F(CameraTargetGroupTest, AddMembersJoinsEveryChildAtFullWeightInOrder) {
  platform::SceneObject& parent = Make("Runners");
  platform::SceneObject* kids[] = {&Make("C", &parent), &Make("A", &parent), &Make("B", &parent)};
  Make("Grandchild", kids[0]);
  controller->AddMembers(&parent);
  ASSERT_EQ(group->members().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(group->members()[i].object.get(), kids[i]);
    EXPECT_EQ(group->members()[i].weight, 1);
  }
}

TEST_F(CameraTargetGroupTest, RemovedMemberDecaysThenLeavesAndIsDestroyedInTheSameFrame) {
  struct Case {
    float start;
    int frames;  // the frame in which it leaves
  } cases[] = {{1, 96}, {0.0599f, 1}, {0.0601f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    platform::SceneObject& member = Make("Member");
    platform::Ref<platform::SceneObject> alive(&member);
    group->AddMember(&member, c.start, 0.5f);
    controller->RemoveMember(&member);
    for (int frame = 1; frame < c.frames; ++frame) RunFrames(1);
    ASSERT_NE(Entry(&member), nullptr);
    EXPECT_GE(Entry(&member)->weight, 0.05f);
    RunFrames(1);
    EXPECT_EQ(Entry(&member), nullptr);
    EXPECT_EQ(alive, nullptr) << "destroyed at the end of the frame it left in";
  }
}

TEST_F(CameraTargetGroupTest, RemovingAMemberStillFadingInEndsItsFadeIn) {
  platform::SceneObject& member = Make("Member");
  platform::Ref<platform::SceneObject> alive(&member);
  platform::SceneObject& other = Make("Other");
  controller->AddMember(&other);
  controller->AddMember(&member);
  RunFrames(30);
  controller->RemoveMember(&member);
  RunFrames(24);
  ASSERT_NE(Entry(&member), nullptr);
  EXPECT_NEAR(Entry(&member)->weight, 0.06f, 0.001f) << "it only loses now";
  RunFrames(2);
  EXPECT_EQ(alive, nullptr);
  EXPECT_NEAR(Entry(&other)->weight, 0.56f, 0.001f) << "another member's fade-in goes on";
}

TEST_F(CameraTargetGroupTest, ACameraFollowingTheGroupAimsAtTheWeightedCentre) {
  platform::SceneObject& a = Make("A");
  a.SetPosition({0, 0, 10});
  platform::SceneObject& b = Make("B");
  b.SetPosition({6, 3, 10});
  group->AddMember(&a, 1, 0);
  group->AddMember(&b, 0.5f, 0);
  platform::SceneObject& camObject = Make("Cam");
  auto& cam = camObject.Add<platform::VirtualCamera>();
  cam.follow = &group->object();
  cam.followOffset = {0, 2, -5};
  RunFrames(1);
  testing_support::ExpectNear(camObject.position(), platform::Vec3{2, 1, 10} + platform::Vec3{0, 2, -5});
  group->members().clear();
  RunFrames(1);
  // An empty group frames its own object.
  testing_support::ExpectNear(camObject.position(), platform::Vec3{4, 1, -3} + platform::Vec3{0, 2, -5});
}

}  // namespace
