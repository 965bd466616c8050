/*
 * Checks how one controller drives a list of virtual cameras: it selects one by priority and hands
 * all of them the same follow target. The tests also cover what outlives a destroyed object,
 * namely the controller's list of cameras and the cached static instance. A destroyed object is
 * given a frame to go before the results are read.
 */
#include "camera/camera_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scene_fixture.h"

namespace game {
namespace {

class CameraControllerTest : public testing_support::SceneFixture {
 protected:
  // Gives every camera an object of its own, so a test can destroy one and leave the others and
  // the controller alive.
  CameraController& MakeController(int cameraCount) {
    CameraController& c = Make("Game").Add<CameraController>();
    for (int i = 0; i < cameraCount; ++i) c.cams.push_back(&Make("Cam").Add<platform::VirtualCamera>());
    return c;
  }
  static std::vector<int> Priorities(const CameraController& c) {
    std::vector<int> out;
    for (auto& cam : c.cams) out.push_back(cam->priority);
    return out;
  }
};

// The cases share one controller and run in order, so each also shows that the camera raised
// before it is lowered again. Index 3 is one past the end and -1 is below the start: both lower
// all the cameras and raise none.
TEST_F(CameraControllerTest, SetActiveCameraRaisesOnlyTheChosenOne) {
  struct Case {
    int index;
    std::vector<int> expected;
  };
  const Case cases[] = {{1, {0, 1, 0}}, {2, {0, 0, 1}}, {0, {1, 0, 0}}, {3, {0, 0, 0}}, {-1, {0, 0, 0}}};
  CameraController& controller = MakeController(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    controller.SetActiveCamera(c.index);
    EXPECT_EQ(Priorities(controller), c.expected);
  }
}

TEST_F(CameraControllerTest, SetTargetChangesFollowOnlyAndIgnoresLookAt) {
  CameraController& controller = MakeController(2);
  platform::SceneObject& racer = Make("Racer");
  platform::SceneObject& focus = Make("Focus");
  for (auto& cam : controller.cams) {
    cam->follow = &racer;
    cam->lookAt = &focus;
  }

  // The two calls mirror each other. A null follow target is applied, not skipped, while the
  // look-at argument has no effect whether it is an object or null.
  controller.SetTarget(nullptr, &racer);
  for (auto& cam : controller.cams) {
    EXPECT_EQ(cam->follow, nullptr);
    EXPECT_EQ(cam->lookAt, &focus);
  }
  controller.SetTarget(&racer, nullptr);
  for (auto& cam : controller.cams) {
    EXPECT_EQ(cam->follow, &racer);
    EXPECT_EQ(cam->lookAt, &focus);
  }
}

TEST_F(CameraControllerTest, CamerasDestroyedSinceAreSkipped) {
  CameraController& controller = MakeController(2);
  scene().Destroy(controller.cams[0]->object());
  RunFrames(1);
  platform::SceneObject& racer = Make("Racer");
  controller.SetActiveCamera(1);
  controller.SetTarget(&racer, nullptr);
  // The destroyed camera's entry stays in the list and reads as null, so the other camera keeps
  // index 1 and the calls above still reach it.
  EXPECT_EQ(controller.cams[0], nullptr);
  EXPECT_EQ(controller.cams[1]->priority, 1);
  EXPECT_EQ(controller.cams[1]->follow, &racer);
}

TEST_F(CameraControllerTest, InstanceIsLookedUpAgainOnceTheCachedOneIsGone) {
  CameraController& first = MakeController(0);
  // This first call is what fills the cache; without it the test would not show that an old entry
  // is replaced.
  EXPECT_EQ(CameraController::instance(), &first);
  scene().Destroy(first.object());
  CameraController& second = Make("Other").Add<CameraController>();
  RunFrames(1);
  EXPECT_EQ(CameraController::instance(), &second);
}

}  // namespace
}  // namespace game
