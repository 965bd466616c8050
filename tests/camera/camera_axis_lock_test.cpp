/*
 * Checks that a camera's position can be pinned axis by axis while the other axes keep following
 * the target. One test goes through whole frames, where the VirtualCamera works out its position
 * from target and offset and the lock on the same object then overrides the locked axis. The other
 * calls PostStage directly to show which stage and enabled state let the lock act.
 */
#include "camera/camera_axis_lock.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace game {
namespace {

class CameraAxisLockTest : public testing_support::SceneFixture {};

TEST_F(CameraAxisLockTest, LockYPinsHeightWhileTheBodyStageMovesXAndZ) {
  platform::SceneObject& target = Make("Target");
  target.SetPosition({3, 0, 7});
  platform::SceneObject& camObject = Make("VCam");
  auto& cam = camObject.Add<platform::VirtualCamera>();
  cam.follow = &target;
  cam.followOffset = {0, 5, -8};
  auto& lock = camObject.Add<CameraAxisLock>();
  lock.lockY = true;
  lock.m_YPosition = 2;
  RunFrames(1);
  // Target plus offset is (3, 5, -1), and the lock replaces the height 5 with 2. After the move
  // below it is (-4, 14, -7), again with 2 for the height.
  EXPECT_EQ(cam.state().rawPosition, (platform::Vec3{3, 2, -1}));

  target.SetPosition({-4, 9, 1});
  RunFrames(1);
  EXPECT_EQ(cam.state().rawPosition, (platform::Vec3{-4, 2, -7}));
}

TEST_F(CameraAxisLockTest, ActsOnTheBodyStageOnlyAndOnlyWhenEnabled) {
  struct Case {
    platform::CameraStage stage;
    bool enabled;
    platform::Vec3 expected;
  };
  const Case cases[] = {
      {platform::CameraStage::Body, true, {7, 1, 9}},  {platform::CameraStage::Aim, true, {1, 1, 1}},
      {platform::CameraStage::Noise, true, {1, 1, 1}}, {platform::CameraStage::Finalize, true, {1, 1, 1}},
      {platform::CameraStage::Body, false, {1, 1, 1}},
  };
  platform::SceneObject& camObject = Make("VCam");
  auto& cam = camObject.Add<platform::VirtualCamera>();
  auto& lock = camObject.Add<CameraAxisLock>();
  lock.lockX = lock.lockZ = true;
  lock.m_XPosition = 7;
  // A value without its lock flag must have no effect, so y stays 1 in every expected result.
  lock.m_YPosition = 8;  // not locked
  lock.m_ZPosition = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stage));
    lock.SetEnabled(c.enabled);
    // The state is made anew for each case, so a position locked in one case can't make the next
    // one pass.
    platform::CameraState state{{1, 1, 1}, platform::Quat::Identity()};
    lock.PostStage(cam, c.stage, state, 0.02f);
    EXPECT_EQ(state.rawPosition, c.expected);
  }
}

}  // namespace
}  // namespace game
