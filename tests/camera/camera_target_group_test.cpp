/*
 * Runs a target group and its controller through whole frames and checks the weights in the
 * group's list. The fixture puts both on one object. A member added through the controller starts
 * at weight 0 and gains 0.01 a frame; one removed through it loses 0.01 a frame until it leaves
 * the list and its object is destroyed. Those ramps are components on the controller's own object,
 * so the tests also look there to see whether a ramp has ended. Members put straight into the
 * group get no ramp, which lets a test choose a starting weight.
 */
#include <gtest/gtest.h>

#include <vector>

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
    // Off the origin, so the empty-group check in the last test can tell the object's own position
    // from a centre of zero.
    o.SetPosition({4, 1, -3});
    group = &o.Add<TargetGroup>();
    controller = &o.Add<CameraTargetGroupController>();
  }

  // Gives the first entry for the object, or null when it is not in the group. The pointer leads
  // into the group's own list, so the tests look it up again after running frames instead of
  // keeping it.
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
  // Summed in float just as the ramp does it, so the weights can be compared exactly. A hundred
  // rounded steps come to 0.9999993, a little under 1.
  float expected = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    RunFrames(1);
    expected += 0.01f;
    ASSERT_EQ(Entry(&member)->weight, expected) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(expected, 0.9999993f);
  // Step 101 would give about 1.01, so it is not written and the ramp ends; the other four frames
  // show that nothing moves the weight later.
  RunFrames(5);
  EXPECT_EQ(Entry(&member)->weight, expected) << "the ramp ended in frame 101 without reaching 1";
  EXPECT_EQ(controller->object().Get<game::AddAfterDelay>(), nullptr) << "the ramp is gone";
}

// Starting weights written in place after AddMember; the ramp ends on the step that would reach 1.
TEST_F(CameraTargetGroupTest, AddRampEndsOnTheStepThatWouldReachTheTarget) {
  struct Case {
    const char* what;
    std::vector<float> starts;  // the member's entries, in list order
    std::vector<float> after;   // their weights once the ramp has ended, and for good
  } cases[] = {
      {"lands exactly on 1", {0.99f}, {0.99f}},
      {"one step short", {0.985f}, {0.995f}},
      {"listed twice: the walk goes on", {0.995f, 0.5f}, {0.995f, 0.51f}},
  };
  // The first case rests on this: in float the sum is exactly 1, so it shows that reaching the
  // target ends the ramp just as passing it does.
  ASSERT_EQ(0.99f + 0.01f, 1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case reads the list from index 0, so the previous case's entries must go first.
    group->members().clear();
    platform::SceneObject& member = Make("Member");
    controller->AddMember(&member);
    group->members()[0].weight = c.starts[0];
    // Further entries for the same member go straight into the group and start no second ramp.
    // With 0.995 and 0.5, the first entry would reach 1.005 and stays, while the second still gets
    // its step to 0.51 in that frame.
    for (size_t i = 1; i < c.starts.size(); ++i) group->AddMember(&member, c.starts[i], 0);
    RunFrames(1);
    // A start of 0.985 first moves to 0.995, and only the next frame's step would pass 1. The
    // other cases end in the first frame.
    if (c.starts[0] + 0.01f < 1) RunFrames(1);
    for (int more = 0; more < 2; ++more) {
      ASSERT_EQ(group->members().size(), c.after.size());
      for (size_t i = 0; i < c.after.size(); ++i)
        EXPECT_FLOAT_EQ(group->members()[i].weight, c.after[i]) << i;
      RunFrames(1);
    }
    EXPECT_EQ(controller->object().Get<game::AddAfterDelay>(), nullptr);
  }
}

TEST_F(CameraTargetGroupTest, AddMembersJoinsEveryChildAtFullWeightInOrder) {
  platform::SceneObject& kept = Make("Kept");
  group->AddMember(&kept, 0.3f, 2);
  platform::SceneObject& parent = Make("Runners");
  // Created out of alphabetical order, so the check below proves child order and not order by
  // name.
  platform::SceneObject* kids[] = {&Make("C", &parent), &Make("A", &parent), &Make("B", &parent)};
  Make("Grandchild", kids[0]);
  kids[1]->SetActive(false);  // every child, active or not
  controller->AddMembers(&parent);
  // The one already there plus three children: neither the parent nor the grandchild joins.
  ASSERT_EQ(group->members().size(), 4u);
  EXPECT_EQ(group->members()[0].object.get(), &kept);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(group->members()[i + 1].object.get(), kids[i]);
    EXPECT_EQ(group->members()[i + 1].weight, 1);
    EXPECT_EQ(group->members()[i + 1].radius, 0);
  }
  RunFrames(3);
  EXPECT_EQ(group->members()[1].weight, 1) << "no ramp";
  EXPECT_EQ(controller->object().Get<game::AddAfterDelay>(), nullptr);
}

TEST_F(CameraTargetGroupTest, ARampWithoutItsMemberLivesOnDoingNothing) {
  platform::SceneObject& stranger = Make("Stranger");
  platform::Ref<platform::SceneObject> alive(&stranger);
  platform::SceneObject& leaver = Make("Leaver");
  platform::SceneObject& stays = Make("Stays");
  // Already under the 0.05 at which a fading member is dropped, so a removal ramp that touched
  // entries other than its own would show here.
  group->AddMember(&stays, 0.04f, 0);
  controller->AddMember(&leaver);
  group->RemoveMember(&leaver);  // taken out by other means
  controller->RemoveMember(&stranger);
  // Longer than the 101 frames a full fade-in takes, so a ramp that merely counted frames would be
  // gone by now.
  RunFrames(120);
  EXPECT_NE(alive, nullptr) << "never in the group, so never destroyed";
  EXPECT_NE(controller->object().Get<game::AddAfterDelay>(), nullptr);
  EXPECT_NE(controller->object().Get<game::RemoveAfterDelay>(), nullptr);
  ASSERT_EQ(group->members().size(), 1u);
  EXPECT_EQ(group->members()[0].weight, 0.04f) << "the other member is left alone";
}

TEST_F(CameraTargetGroupTest, InstanceIsTheFirstActiveControllerAndStaysCached) {
  // Switched off before the first lookup, as the result of that lookup is kept.
  controller->object().SetActive(false);
  platform::SceneObject& second = Make("Second");
  auto& other = second.Add<CameraTargetGroupController>();
  EXPECT_EQ(CameraTargetGroupController::instance(), &other) << "the inactive one is passed over";
  controller->object().SetActive(true);
  EXPECT_EQ(CameraTargetGroupController::instance(), &other) << "cached";
  scene().Destroy(second);
  // The frame lets the destruction take effect; after it the kept result no longer counts and a
  // new search finds the first controller, active again.
  RunFrames(1);
  EXPECT_EQ(CameraTargetGroupController::instance(), controller) << "looked up again once destroyed";
}

TEST_F(CameraTargetGroupTest, RemovedMemberDecaysThenLeavesAndIsDestroyedInTheSameFrame) {
  struct Case {
    float start;
    // A weight that falls below 0.05 makes the member leave: 0.0599 drops to 0.0499 at once, while
    // 0.0601 drops to 0.0501, stays, and leaves one frame later.
    int frames;  // the frame in which it leaves
  } cases[] = {{1, 96}, {0.0599f, 1}, {0.0601f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    platform::SceneObject& member = Make("Member");
    platform::Ref<platform::SceneObject> alive(&member);
    group->AddMember(&member, c.start, 0.5f);
    controller->RemoveMember(&member);
    // Stops one frame short, so the next check sees the member at its lowest weight still in the
    // group.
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
  // Added first, so ending the first fade-in found, without matching its member, would stop this
  // one and fail the last check.
  controller->AddMember(&other);
  controller->AddMember(&member);
  RunFrames(30);
  controller->RemoveMember(&member);
  // Thirty frames brought the weight to 0.30 and 24 steps down leave 0.06. A fade-in still running
  // would cancel the decay and hold it at 0.30.
  RunFrames(24);
  ASSERT_NE(Entry(&member), nullptr);
  EXPECT_NEAR(Entry(&member)->weight, 0.06f, 0.001f) << "it only loses now";
  // The first of these frames lands on about 0.05, where rounding decides; the second is clearly
  // below.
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
  // Weighted centre: (0, 0, 10) times 1 plus (6, 3, 10) times 0.5 is (3, 1.5, 15), and divided by
  // the total weight 1.5 that gives (2, 1, 10).
  testing_support::ExpectNear(camObject.position(), platform::Vec3{2, 1, 10} + platform::Vec3{0, 2, -5});
  group->members().clear();
  RunFrames(1);
  // An empty group frames its own object.
  testing_support::ExpectNear(camObject.position(), platform::Vec3{4, 1, -3} + platform::Vec3{0, 2, -5});
}

}  // namespace
