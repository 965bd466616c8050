/*
 * Steps a follow camera by hand and checks how far each step brings it towards the player's
 * position plus an offset. The offset is the camera's distance from the player in the first frame,
 * so a test places both, runs one frame, and only then moves the player. After that each direct
 * call of OnPhysicsStep makes one move.
 */
#include "camera/follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/scene_fixture.h"

namespace game {
namespace {

class FollowCameraTest : public testing_support::SceneFixture {};

TEST_F(FollowCameraTest, HalvesTheDistanceToPlayerPlusOffsetEachPhysicsStep) {
  platform::SceneObject& player = Make("Player");
  player.SetPosition({0, 0, 2});
  platform::SceneObject& cam = Make("Camera");
  cam.SetPosition({0, 0, 10});  // offset (0, 0, 8): camera and target on one line through the origin
  FollowCamera& follow = cam.Add<FollowCamera>();
  follow.player = &player;
  RunFrames(1);  // first frame takes the offset

  player.SetPosition({0, 0, 0});  // target is now (0, 0, 8)
  const platform::Quat rotation = cam.rotation();
  // Starts at 10 - 8 = 2 and should go to 1, 0.5, 0.25 and 0.125. Smoothness is left at its
  // default here.
  float gap = cam.position().z - 8;
  for (int step = 0; step < 4; ++step) {
    follow.OnPhysicsStep();
    EXPECT_NEAR(cam.position().z - 8, gap / 2, 1e-4f) << "step " << step;
    gap = cam.position().z - 8;
  }
  // Following moves the camera but does not turn it.
  EXPECT_EQ(cam.rotation(), rotation);
}

TEST_F(FollowCameraTest, TurnsAlongTheArcTowardsTheTargetBySmoothness) {
  struct Case {
    float smoothness;
    platform::Vec3 expected;
  };
  const float h = std::sqrt(50.0f);  // on the arc of radius 10, halfway: not the straight line's (5, 5)
  // Smoothness is the share of the arc covered in one step: 0 stays, 1 arrives, and 2 lands where
  // 1 does, without overshooting.
  const Case cases[] = {{0, {10, 0, 0}}, {0.5f, {h, h, 0}}, {1, {0, 10, 0}}, {2, {0, 10, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smoothness);
    platform::SceneObject& player = Make("Player");
    platform::SceneObject& cam = Make("Camera");
    cam.SetPosition({10, 0, 0});  // offset (10, 0, 0)
    FollowCamera& follow = cam.Add<FollowCamera>();
    follow.player = &player;
    follow.smoothness = c.smoothness;
    RunFrames(1);
    player.SetPosition({-10, 10, 0});  // target (0, 10, 0)
    follow.OnPhysicsStep();
    EXPECT_TRUE(platform::AlmostEqual(cam.position(), c.expected, 1e-4f))
        << cam.position().x << ", " << cam.position().y << ", " << cam.position().z;
  }
}

// A camera with no player set must get through its frames without failing or moving.
TEST_F(FollowCameraTest, WithoutPlayerStaysPut) {
  platform::SceneObject& cam = Make("Camera");
  cam.SetPosition({1, 2, 3});
  cam.Add<FollowCamera>();
  RunFrames(3);
  EXPECT_EQ(cam.position(), (platform::Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace game
