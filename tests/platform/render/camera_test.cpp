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
  ExpectNear(r.origin, cam_->object().position() + forward * cam_->nearClip);
}

TEST_F(CameraTest, EdgeAndCornerRaysMatchTheFieldOfView) {
  cam_->object().SetRotation(Quat::Identity());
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
    ExpectNear(d / d.z, c.slope);
    EXPECT_NEAR(Length(d), 1, 1e-5f);
  }
}

TEST_F(CameraTest, ViewportPointOfAPointAheadIsTheCentreAtItsDistance) {
  Vec3 p = cam_->object().position() + cam_->object().forward() * 7;
  ExpectNear(cam_->WorldToViewportPoint(p), {0.5f, 0.5f, 7});
}

TEST_F(CameraTest, ScreenPointOfAPointOnARayIsThePixelItCameFrom) {
  for (Vec2 pixel : {Vec2{0, 0}, Vec2{100, 1200}, Vec2{700, 30}, Vec2{360, 640}}) {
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
  EXPECT_EQ(Camera::Main(), cam_);
  cam_->object().SetActive(false);
  EXPECT_EQ(Camera::Main(), &other);
}

}  // namespace
}  // namespace platform
