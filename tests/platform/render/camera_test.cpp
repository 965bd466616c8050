/*
 * Checks the camera's mapping between screen pixels and world space in both directions, the
 * projection matrix that must agree with it, and the choice of the main camera. The fixture builds
 * a headless host with one tagged camera, moved off the origin and turned so that a mistake in
 * position or rotation shows. Tests that compare exact slopes first reset the rotation. Calls that
 * pass no view size use the one given to the host.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "headless/headless_backends.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/host.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"
#include "support/vec_expect.h"

namespace platform {
namespace {

constexpr Vec2 kView = {720, 1280};

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : host_(MakeParts()) {
    SceneObject& o = host_.scene().CreateObject("Main Camera");
    o.set_tag("MainCamera");
    o.SetPosition({1, 2, 3});
    o.SetRotation(Quat::Euler({10, 30, 0}));
    cam_ = &o.Add<Camera>();
  }
  // Static because it runs while host_ is being initialised, before the fixture's own members are
  // ready.
  static HostParts MakeParts() {
    HostParts p;
    p.renderer = backends::MakeHeadlessRenderer();
    p.audio = backends::MakeHeadlessAudioDevice();
    p.viewSize = kView;
    return p;
  }
  Host host_;
  Camera* cam_ = nullptr;
};

using testing_support::ExpectNear;

TEST_F(CameraTest, RayThroughTheCentreRunsAlongForwardFromTheNearPlane) {
  Ray r = cam_->ScreenPointToRay(kView * 0.5f);
  Vec3 forward = cam_->object().forward();
  ExpectNear(r.direction, forward);
  // Rays start on the near plane, not at the camera's position, which matters to code that
  // measures distance along them.
  ExpectNear(r.origin, cam_->object().position() + forward * cam_->nearClip);
}

TEST_F(CameraTest, EdgeAndCornerRaysMatchTheFieldOfView) {
  cam_->object().SetRotation(Quat::Identity());
  // Half of the vertical field of view is 30 degrees, so t is about 0.577, and the aspect of
  // 0.5625 makes the side slope about 0.325.
  float t = std::tan(30 * kDegToRad), aspect = kView.x / kView.y;
  struct Case {
    Vec2 pixel;
    Vec3 slope;  // direction divided by its z
  } cases[] = {
      {{360, 1280}, {0, t, 1}},          // top middle: half the vertical field of view up
      {{360, 0}, {0, -t, 1}},            // bottom middle: origin is bottom-left
      {{720, 640}, {t * aspect, 0, 1}},  // right middle
      {{0, 1280}, {-t * aspect, t, 1}},  // top-left corner
  };
  for (const Case& c : cases) {
    Vec3 d = cam_->ScreenPointToRay(c.pixel).direction;
    // Dividing by z turns the unit direction into a slope, which can be compared without knowing
    // the ray's scaling.
    ExpectNear(d / d.z, c.slope);
    EXPECT_NEAR(Length(d), 1, 1e-5f);
  }
}

// A phone taller than 9:16 (540x1170 is 19.5:9) keeps the sides that 720x1280 shows and sees more
// above and below; a wider view keeps the vertical field of view.
TEST_F(CameraTest, ANarrowerViewThanNineBySixteenKeepsTheSidesInView) {
  cam_->object().SetRotation(Quat::Identity());
  const float t = std::tan(30 * kDegToRad), side = t * kView.x / kView.y;
  struct Case {
    Vec2 view;
    float rightSlope, topSlope;
  } cases[] = {
      {{720, 1560}, side, side * 1560 / 720},  // the view a 540x1170 window lays out in
      {{720, 1280}, side, t},
      {{2276, 1280}, t * 2276 / 1280, t},  // landscape
  };
  for (const Case& c : cases) {
    Vec3 right = cam_->ScreenPointToRay({c.view.x, c.view.y / 2}, c.view).direction;
    Vec3 top = cam_->ScreenPointToRay({c.view.x / 2, c.view.y}, c.view).direction;
    EXPECT_NEAR(right.x / right.z, c.rightSlope, 1e-4f) << c.view.x << "x" << c.view.y;
    EXPECT_NEAR(top.y / top.z, c.topSlope, 1e-4f) << c.view.x << "x" << c.view.y;
    // A point ten units ahead on the side edge of the 9:16 view. It lands at viewport x = 1 in the
    // first two cases and at about 0.66 in landscape, where more fits beside it.
    const Vec3 edge = cam_->object().position() + Vec3{side * 10, 0, 10};
    EXPECT_NEAR(cam_->WorldToViewportPoint(edge, c.view).x, 0.5f + 0.5f * side / c.rightSlope, 1e-4f);
    // The drawn projection agrees with the rays: the edge point lands on the same clip x.
    const Mat4 p = cam_->ProjectionMatrix(c.view);
    // This element scales x over depth, so its product with the slope of the right edge must be 1,
    // the clip boundary.
    EXPECT_NEAR(p.at(0, 0) * c.rightSlope, 1, 1e-4f);
  }
}

TEST_F(CameraTest, ViewportPointOfAPointAheadIsTheCentreAtItsDistance) {
  Vec3 p = cam_->object().position() + cam_->object().forward() * 7;
  // The third component is the distance ahead of the camera's position, not of the near plane.
  ExpectNear(cam_->WorldToViewportPoint(p), {0.5f, 0.5f, 7});
}

TEST_F(CameraTest, ScreenPointOfAPointOnARayIsThePixelItCameFrom) {
  for (Vec2 pixel : {Vec2{0, 0}, Vec2{100, 1200}, Vec2{700, 30}, Vec2{360, 640}}) {
    // The distance of 12 is arbitrary: whichever point on the ray is taken, it must project back
    // to the same pixel.
    Vec2 back = cam_->WorldToScreenPoint(cam_->ScreenPointToRay(pixel).GetPoint(12));
    EXPECT_NEAR(back.x, pixel.x, 0.01f);
    EXPECT_NEAR(back.y, pixel.y, 0.01f);
  }
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  SceneObject& untagged = host_.scene().CreateObject("Other");
  untagged.Add<Camera>();
  EXPECT_EQ(Camera::Main(), cam_);
  cam_->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  SceneObject& second = host_.scene().CreateObject("Second");
  second.set_tag("MainCamera");
  Camera& other = second.Add<Camera>();
  EXPECT_EQ(Camera::Main(), &other);
  cam_->SetEnabled(true);
  // The first camera wins again once enabled, so the order of enabling does not decide.
  EXPECT_EQ(Camera::Main(), cam_);
  // An enabled camera on an inactive object is passed over just like a disabled one.
  cam_->object().SetActive(false);
  EXPECT_EQ(Camera::Main(), &other);
}

}  // namespace
}  // namespace platform
