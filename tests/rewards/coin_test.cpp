/*
 * Follows a touched coin on its half-second flight from the lane to the point behind the gold
 * icon, where it is counted and destroyed. The tests start a flight by calling the trigger
 * handler, step a known number of frames and compare the position with a straight-line blend.
 * PlanePoint() works out the target separately with a ray from the camera. Spinning, a scene
 * without the coin plane and the look of a collectible are checked too.
 */
#include "rewards/coin.h"

#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/host.h"
#include "platform/ui/text_label.h"
#include "rewards/collectible.h"
#include "rewards_scene.h"
#include "support/vec_expect.h"

namespace rewards_test {
namespace {

constexpr float kFrame = 1.0f / 60;

class CoinTest : public RewardsFixture {
 protected:
  game::Coin& PlaceCoin(platform::Vec3 at) {
    platform::SceneObject& o = Make("Coin");
    o.SetPosition(at);
    // A scale other than one shows that the shrinking does not begin from the coin's own scale:
    // the flight test expects it to run from one down to a half.
    o.SetLocalScale({2, 2, 2});
    auto& trigger = o.Add<platform::SphereCollider>();
    trigger.isTrigger = true;
    auto& coin = o.Add<game::Coin>();
    // The plane is looked up by this layer, the same one that PlanePoint() casts against.
    coin.coinPlaneLayer = platform::LayerMask::Of("UI");
    return coin;
  }
  // A toucher standing somewhere else: the flight starts from the coin, not from it.
  platform::Collider& Toucher() {
    platform::SceneObject& o = Make("Toucher");
    o.SetPosition({40, 0, 0});
    return o.Add<platform::SphereCollider>();
  }
  // Where the ray through the gold icon meets the coin plane.
  platform::Vec3 PlanePoint() {
    platform::Ray ray = camera_->Get<platform::Camera>()->ScreenPointToRay(
        levelGoldIcon()->Get<platform::UiRect>()->ComputeScreenRect().center());
    platform::RayHit hit;
    // EXPECT is used because an ASSERT cannot return from a function that yields a value. After a
    // miss the returned point means nothing.
    EXPECT_TRUE(host().physics().Raycast(ray.origin, ray.direction, platform::kInfinity,
                                         platform::LayerMask::Of("UI"), &hit));
    return hit.point;
  }
  platform::SceneObject* levelGoldIcon() { return gameController_->goldIcon.get(); }

  void SetUp() override {
    MakeLevels(1);
    gameController_ = &Playing();
  }
  game::GameController* gameController_ = nullptr;
};

TEST_F(CoinTest, ASpinningCoinTurnsAboutItsOwnUpAxisAndAStillOneDoesNot) {
  game::Coin& still = PlaceCoin({0, 1, 4});
  game::Coin& spinning = PlaceCoin({0, 1, 7});
  const platform::Quat tilt = platform::Quat::Euler({30, 0, 0});
  spinning.object().SetLocalRotation(tilt);
  spinning.rotationSpeed = 90;
  RunSeconds(1);
  EXPECT_EQ(still.object().localRotation(), platform::Quat::Identity());
  // The spin is multiplied on the right, so it turns about the coin's tilted up axis and leaves
  // that axis where it was. In the other order it would turn about the world's up axis. 90 degrees
  // a second for one second gives the 90.
  const platform::Quat want = tilt * platform::Quat::AngleAxis(90, platform::Vec3::Up());
  testing_support::ExpectNear(spinning.object().rotation() * platform::Vec3::Forward(),
                              want * platform::Vec3::Forward(), 1e-3f);
  testing_support::ExpectNear(spinning.object().rotation() * platform::Vec3::Up(),
                              tilt * platform::Vec3::Up(), 1e-4f);
}

TEST_F(CoinTest, ATouchedCoinShrinksOnItsWayToThePlaneUnderTheIconAndCountsOnceOnArrival) {
  const platform::Vec3 start = {0.5f, 1.2f, 6};
  game::Coin& coin = PlaceCoin(start);
  // The handle turns false when the object is destroyed. After arrival the coin reference must not
  // be used, so the checks go through this.
  platform::Ref<platform::SceneObject> flying = &coin.object();
  RunFrames(1);
  coin.OnTriggerEntered(Toucher());
  const platform::Vec3 target = PlanePoint();
  RunFrames(15);
  ASSERT_TRUE(flying);
  // 15 frames are 0.25 s of a 0.5 s flight, so t is 0.5: half the way, at scale 0.75.
  const float t = 15 * kFrame / 0.5f;
  testing_support::ExpectNear(flying->position(), start + (target - start) * t, 1e-3f);
  testing_support::ExpectNear(flying->localScale(), platform::Vec3::One() * (1 - 0.5f * t), 1e-4f);
  EXPECT_EQ(coinLabel_->text(), "0");
  RunFrames(14);
  EXPECT_TRUE(flying) << "29 frames are short of 0.5 s";
  EXPECT_EQ(coinLabel_->text(), "0");
  // This makes 31 frames, or about 0.517 s. One frame more than the exact 30 leaves room for
  // rounding in the summed time.
  RunFrames(2);
  EXPECT_FALSE(flying);
  EXPECT_EQ(coinLabel_->text(), "1");
  // Further frames show that the arrival is not counted again.
  RunFrames(10);
  EXPECT_EQ(coinLabel_->text(), "1");
  EXPECT_EQ(gameController_->currLevelCoins, 1);
}

TEST_F(CoinTest, AFrameLongerThanTheFlightEndsItInThatFrame) {
  game::Coin& coin = PlaceCoin({0, 1, 5});
  platform::Ref<platform::SceneObject> flying = &coin.object();
  RunFrames(1);
  coin.OnTriggerEntered(Toucher());
  // 0.8 s is longer than the whole flight, so the coin must arrive and be counted within this
  // single frame.
  host().RunFrame(0.8f);
  EXPECT_FALSE(flying);
  EXPECT_EQ(coinLabel_->text(), "1");
}

TEST_F(CoinTest, ASecondTouchRestartsFromWhereTheCoinIsButTheFlightStillEndsOnTime) {
  game::Coin& coin = PlaceCoin({0, 1, 5});
  platform::Ref<platform::SceneObject> flying = &coin.object();
  RunFrames(1);
  platform::Collider& toucher = Toucher();
  coin.OnTriggerEntered(toucher);
  RunFrames(15);
  const platform::Vec3 midway = flying->position();
  coin.OnTriggerEntered(toucher);
  RunFrames(1);
  // The second touch moves the starting point but keeps the clock running. One frame later t is 16
  // / 30, about 0.53, measured from the midway point, and 15 more frames bring the total to 31,
  // past the end.
  const float t = 16 * kFrame / 0.5f;
  testing_support::ExpectNear(flying->position(), midway + (PlanePoint() - midway) * t, 1e-3f);
  RunFrames(15);
  EXPECT_FALSE(flying);
  EXPECT_EQ(coinLabel_->text(), "1");
}

TEST_F(CoinTest, TheCoinPlaneItselfIsNoTouch) {
  game::Coin& coin = PlaceCoin({0, 1, 5});
  RunFrames(1);
  // The plane is passed in as the toucher; the coin must neither start a flight nor count.
  coin.OnTriggerEntered(*coinPlane_->Get<platform::Collider>());
  RunSeconds(1);
  EXPECT_EQ(coin.object().position(), (platform::Vec3{0, 1, 5}));
  EXPECT_EQ(coinLabel_->text(), "0");
}

class CoinWithoutPlaneTest : public CoinTest {
 protected:
  void SetUp() override {
    // Set ahead of the base SetUp, which makes the levels and starts play.
    withCoinPlane_ = false;
    CoinTest::SetUp();
  }
};

TEST_F(CoinWithoutPlaneTest, WithNoPlaneOnTheIconsRayTheCoinEndsOnThatRayAsFarAsItStarted) {
  const platform::Vec3 start = {2, 1, 9};
  game::Coin& coin = PlaceCoin(start);
  platform::Ref<platform::SceneObject> flying = &coin.object();
  RunFrames(1);
  coin.OnTriggerEntered(Toucher());
  RunFrames(15);
  ASSERT_TRUE(flying);
  // Doubling the distance covered at t = 0.5 gives the end point without waiting for the coin to
  // be destroyed.
  const platform::Vec3 end = start + (flying->position() - start) * 2;  // half-way there
  platform::Ray ray = camera_->Get<platform::Camera>()->ScreenPointToRay(
      levelGoldIcon()->Get<platform::UiRect>()->ComputeScreenRect().center());
  // Two checks fix the end point: it is as far from the ray's origin as the start was, and it lies
  // in the ray's direction.
  EXPECT_NEAR(platform::Distance(end, ray.origin), platform::Distance(start, ray.origin), 1e-3f);
  EXPECT_GT(platform::Dot(platform::Normalized(end - ray.origin), ray.direction), 0.99999f) << "on the ray";
  RunFrames(16);
  EXPECT_EQ(coinLabel_->text(), "1") << "and still counts";
}

TEST_F(CoinTest, ACollectibleShowsItsValueAndWearsItsColoursOnItsOwnMaterial) {
  platform::Material shared;
  platform::SceneObject& o = Make("Collectible");
  auto& renderer = o.Add<platform::MeshRenderer>();
  renderer.SetSharedMaterial(&shared);
  auto& label = Make("Label", &o).Add<platform::TextLabel>();
  auto& collectible = o.Add<game::Collectible>();
  collectible.value = 25;
  collectible.colorPair = {{0.1f, 0.2f, 0.3f, 0.4f}, {0.9f, 0.8f, 0.7f, 1}};
  // Value and colours are set before this frame, which carries them to the child label and the
  // renderer.
  RunFrames(1);
  EXPECT_EQ(label.text(), "25");
  EXPECT_EQ(renderer.material().baseColor, collectible.colorPair.color);
  EXPECT_EQ(renderer.material().emissionColor, collectible.colorPair.emission);
  // Still white, so the colours went to a copy of the material and other users of the shared one
  // keep their look.
  EXPECT_EQ(shared.baseColor, (platform::Rgba{1, 1, 1, 1}));
}

}  // namespace
}  // namespace rewards_test
