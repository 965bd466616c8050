/*
 * Runs the camera rig over a headless scene and checks the pose it gives the main camera. Each Run
 * step is one Update of a sixtieth of a second, in which the rig picks a live virtual camera,
 * works out its pose and writes it to the main camera, cutting or blending when the live one
 * changes. Tests set priorities, targets and extensions between steps and read the result through
 * MainPosition and Live.
 */
#include "platform/camrig/camera_rig.h"

#include <gtest/gtest.h>

#include "headless/headless_backends.h"
#include "platform/camrig/camera_extension.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/host.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"
#include "support/vec_expect.h"

namespace platform {
namespace {

constexpr float kDt = 1.0f / 60;

/// Pins the body stage's Y, the way a game axis lock does, and counts the stages it saw.
class PinY : public CameraExtension {
 public:
  float y = 0;
  // Indexed by the numeric value of CameraStage.
  int stages[4] = {};
  void PostStage(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
    ++stages[static_cast<int>(stage)];
    if (stage == CameraStage::Body) state.rawPosition.y = y;
  }
};

using testing_support::ExpectNear;

class CameraRigTest : public ::testing::Test {
 protected:
  CameraRigTest() : host_(MakeParts()) {
    SceneObject& m = host_.scene().CreateObject("Main Camera");
    m.set_tag("MainCamera");
    main_ = &m.Add<Camera>();
    target_ = &host_.scene().CreateObject("Player");
  }
  static HostParts MakeParts() {
    HostParts p;
    p.renderer = backends::MakeHeadlessRenderer();
    p.audio = backends::MakeHeadlessAudioDevice();
    return p;
  }
  VirtualCamera& NewVcam(const char* name, int priority, Vec3 at = {}) {
    SceneObject& o = host_.scene().CreateObject(name);
    o.SetPosition(at);
    VirtualCamera& v = o.Add<VirtualCamera>();
    v.priority = priority;
    return v;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) rig_.Update(host_.scene(), kDt);
  }
  Vec3 MainPosition() const { return main_->object().position(); }

  Host host_;
  CameraRig rig_;
  Camera* main_ = nullptr;
  SceneObject* target_ = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityIsLiveAndTiesGoToTheLastEnabled) {
  VirtualCamera& low = NewVcam("Low", 5, {1, 0, 0});
  VirtualCamera& high = NewVcam("High", 20, {2, 0, 0});
  VirtualCamera& tie = NewVcam("Tie", 20, {3, 0, 0});
  Run(1);
  EXPECT_EQ(rig_.Live(), &tie);
  ExpectNear(MainPosition(), {3, 0, 0});  // the first live camera is cut to
  // Switching High off and on makes it the last one enabled, so it now wins the tie at 20 that Tie
  // held before.
  high.SetEnabled(false);
  high.SetEnabled(true);
  Run(1);
  EXPECT_EQ(rig_.Live(), &high);
  high.object().SetActive(false);
  // With High inactive and Tie down to 1, Low leads with 5.
  tie.priority = 1;
  Run(1);
  EXPECT_EQ(rig_.Live(), &low);
  low.SetEnabled(false);
  tie.SetEnabled(false);
  Run(1);
  EXPECT_EQ(rig_.Live(), nullptr);
}

TEST_F(CameraRigTest, BodyFollowsTheTargetAtTheOffsetAndAimLooksAtIt) {
  VirtualCamera& v = NewVcam("Follow", 10, {50, 50, 50});
  v.follow = target_;
  v.lookAt = target_;
  target_->SetPosition({1, 0, 4});
  Run(1);
  ExpectNear(MainPosition(), Vec3{1, 0, 4} + v.followOffset);
  ExpectNear(v.object().position(), MainPosition());  // the vcam's own object shows its pose
  // The camera sits at the target plus the offset, so looking at the target means facing along the
  // reversed offset.
  ExpectNear(main_->object().forward(), Normalized(-v.followOffset));
  target_->SetPosition({-3, 1, 10});
  Run(1);
  ExpectNear(MainPosition(), Vec3{-3, 1, 10} + v.followOffset);
}

TEST_F(CameraRigTest, WithoutFollowTheCameraHoldsItsPlaceAndRotation) {
  VirtualCamera& v = NewVcam("Still", 10, {4, 5, 6});
  v.object().SetRotation(Quat::Euler({0, 90, 0}));
  Run(3);
  ExpectNear(MainPosition(), {4, 5, 6});
  ExpectNear(main_->object().forward(), {1, 0, 0});
}

TEST_F(CameraRigTest, DampedFollowClosesInWithoutOvershoot) {
  VirtualCamera& v = NewVcam("Damped", 10, {0, 5, -8});
  v.follow = target_;
  v.damping = 0.5f;
  target_->SetPosition({0, 0, 10});
  float lastGap = 10;
  for (int i = 0; i < 30; ++i) {  // half a second
    Run(1);
    // Adding 8 undoes the follow offset along Z, so the gap is how far the followed point trails
    // the target. It starts at 10, has to shrink on each frame and must not go below 0, which
    // would be an overshoot.
    float gap = 10 - (MainPosition().z + 8);
    EXPECT_LT(gap, lastGap);
    EXPECT_GE(gap, 0);
    lastGap = gap;
  }
  EXPECT_NEAR(lastGap, 0.1f, 0.01f);  // 1% of the gap is left after `damping` seconds
}

TEST_F(CameraRigTest, BodyExtensionPinsHeightWhileXAndZFollow) {
  VirtualCamera& v = NewVcam("Locked", 10);
  v.follow = target_;
  PinY& pin = v.object().Add<PinY>();
  pin.y = 7;
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 3, 5}, Vec3{-1, -4, 9}}) {
    target_->SetPosition(p);
    Run(1);
    ExpectNear(MainPosition(), {p.x + v.followOffset.x, 7, p.z + v.followOffset.z});
  }
  // Three frames have run, one for each target position, so each of the four stages must have been
  // seen exactly three times.
  for (int s : pin.stages) EXPECT_EQ(s, 3);
  pin.SetEnabled(false);
  Run(1);
  // A disabled extension is no longer called, so its count stays at 3 and the height follows the
  // target, last placed at y -4, again.
  EXPECT_EQ(pin.stages[0], 3);
  EXPECT_NEAR(MainPosition().y, -4 + v.followOffset.y, 1e-4f);
}

TEST_F(CameraRigTest, SwitchingCamerasBlendsAndEndsAtTheNewCamera) {
  NewVcam("A", 10, {0, 0, 0});
  Run(1);
  VirtualCamera& b = NewVcam("B", 11, {10, 0, 0});
  b.object().SetRotation(Quat::Euler({0, 90, 0}));
  // 15 of the blend's 30 frames; an even ease is at its midpoint there, so x is close to 5 on the
  // way from 0 to 10.
  Run(15);  // half way through the default 0.5 s blend, eased: about half way along
  EXPECT_EQ(rig_.Live(), &b);
  EXPECT_TRUE(rig_.IsBlending());
  EXPECT_NEAR(MainPosition().x, 5, 0.01f);
  Run(15);
  EXPECT_FALSE(rig_.IsBlending());
  ExpectNear(MainPosition(), {10, 0, 0});
  ExpectNear(main_->object().forward(), {1, 0, 0});
}

TEST_F(CameraRigTest, ADestroyedLiveCameraIsCutAwayFrom) {
  VirtualCamera& old = NewVcam("Old", 10, {0, 0, 0});
  Run(1);
  // Its priority is lower than Old's, so it can go live only once Old is gone.
  NewVcam("New", 5, {10, 0, 0});
  host_.scene().Destroy(old.object());
  // Destroy takes effect at the end of the frame, so this has to run before the next Update.
  host_.scene().EndOfFrame(0);
  Run(1);
  EXPECT_FALSE(rig_.IsBlending());
  // Reaching x 10 in a single step shows a cut, as a blend would still be near 0.
  ExpectNear(MainPosition(), {10, 0, 0});
}

}  // namespace
}  // namespace platform
