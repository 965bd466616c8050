#include "effects/jiggle_bone.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace game {
namespace {

using platform::Quat;
using platform::Vec3;
using testing_support::ExpectNear;

// An ear on a head that stands off the origin and turned, so world and local placement differ.
class JiggleBoneTest : public testing_support::SceneFixture {
 protected:
  JiggleBoneTest() {
    head_.SetLocalPosition({3, 1, 2});
    head_.SetLocalRotation(Quat::Euler({0, 40, 0}));
    ear_.SetLocalPosition(kRestPosition);
    ear_.SetLocalRotation(kRestRotation);
    jiggle_ = &ear_.Add<JiggleBone>();
  }
  /// Poses the ear as an animation would (local placement under the head), then runs the update.
  void Animate(Vec3 local, Quat rotation, float dt) {
    ear_.SetLocalPosition(local);
    ear_.SetLocalRotation(rotation);
    animatedPosition_ = ear_.position();
    animatedRotation_ = ear_.rotation();
    jiggle_->JiggleBonesUpdate(dt);
  }
  float PositionLag() const { return platform::Distance(ear_.position(), animatedPosition_); }
  float RotationLag() const { return platform::Angle(ear_.rotation(), animatedRotation_); }

  static constexpr Vec3 kRestPosition{0.2f, 0.6f, 0};
  static inline const Quat kRestRotation = Quat::Euler({0, 0, 10});
  platform::SceneObject& head_ = Make("Head");
  platform::SceneObject& ear_ = Make("Ear", &head_);
  JiggleBone* jiggle_ = nullptr;
  Vec3 animatedPosition_;
  Quat animatedRotation_;
};

TEST_F(JiggleBoneTest, StaysExactlyOnAStillPose) {
  const Vec3 world = ear_.position();
  const Quat rotation = ear_.rotation();
  for (int i = 0; i < 30; ++i) Animate(kRestPosition, kRestRotation, 1.0f / 60);
  ExpectNear(ear_.position(), world, 1e-5f);
  EXPECT_LT(platform::Angle(ear_.rotation(), rotation), 0.05f);
  // Nothing animates it: with no pose written it settles where it is.
  RunFrames(10);
  ExpectNear(ear_.position(), world, 1e-5f);
}

TEST_F(JiggleBoneTest, ASuddenMoveLagsByTheLimitThenCatchesUp) {
  const Vec3 moved = kRestPosition + Vec3{1, 0, 0};
  Animate(moved, kRestRotation, 1.0f / 60);
  EXPECT_NEAR(PositionLag(), 0.05f, 1e-5f);
  // It trails towards where it came from, not sideways.
  const Vec3 back = Normalized(head_.TransformPoint(kRestPosition) - animatedPosition_);
  EXPECT_GT(platform::Dot(Normalized(ear_.position() - animatedPosition_), back), 0.99f);
  for (int i = 0; i < 30; ++i) Animate(moved, kRestRotation, 1.0f / 60);
  EXPECT_LT(PositionLag(), 1e-3f);
}

TEST_F(JiggleBoneTest, ATurnOf30DegreesLagsExactlyTheLimit) {
  const Quat turned = Quat::Euler({30, 0, 0}) * kRestRotation;
  Animate(kRestPosition, turned, 1.0f / 60);
  EXPECT_NEAR(RotationLag(), 5.0f, 0.05f);
  for (int i = 0; i < 40; ++i) Animate(kRestPosition, turned, 1.0f / 60);
  EXPECT_LT(RotationLag(), 0.1f);
}

TEST_F(JiggleBoneTest, LongFramesDoNotLagAndNoFrameBreaksTheLimits) {
  struct Case {
    float dt;
    bool positionLags, rotationLags;
  } cases[] = {{1.0f / 60, true, true},
               {1.0f / 30, true, true},
               {1.0f / 20, false, true},
               {1.0f / 10, false, false},
               {0.5f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    Animate(kRestPosition, kRestRotation, 1.0f);  // back at rest, no lag carried over
    Animate(kRestPosition + Vec3{0, 0, 2}, Quat::Euler({0, 0, 60}) * kRestRotation, c.dt);
    EXPECT_EQ(PositionLag() > 1e-4f, c.positionLags);
    EXPECT_EQ(RotationLag() > 0.05f, c.rotationLags);
    EXPECT_LE(PositionLag(), jiggle_->maxTranslation + 1e-5f);
    EXPECT_LE(RotationLag(), jiggle_->maxRotationDegrees + 0.05f);
  }
}

TEST_F(JiggleBoneTest, LimitsComeFromTheFields) {
  jiggle_->maxTranslation = 0.2f;
  jiggle_->maxRotationDegrees = 12;
  Animate(kRestPosition + Vec3{0, 1, 0}, Quat::Euler({0, 45, 0}) * kRestRotation, 1.0f / 60);
  EXPECT_NEAR(PositionLag(), 0.2f, 1e-5f);
  EXPECT_NEAR(RotationLag(), 12.0f, 0.05f);
}

TEST_F(JiggleBoneTest, RunsAfterTheAnimationPoseOfTheFrameAndOverridesIt) {
  // A clip that holds the ear a unit to the side of its rest place.
  const Vec3 posed = kRestPosition + Vec3{1, 0, 0};
  platform::AnimationClip clip;
  clip.length = 1;
  platform::AnimationCurve curve;
  curve.path = "Ear";
  curve.keys = {{0, {{posed.x, posed.y, posed.z, 1}}, {}}};
  clip.curves = {curve};
  platform::AnimatorController controller;
  controller.layers = {platform::AnimatorLayer("Base", {"posed"})};
  controller.layers[0].states[0].clip = &clip;
  auto& animator = head_.Add<platform::Animator>();
  animator.controller = &controller;
  RunFrames(1);
  // Had the bone been updated before the pose, it would sit exactly on it.
  EXPECT_NEAR(platform::Distance(ear_.position(), head_.TransformPoint(posed)), 0.05f, 1e-4f);
  RunFrames(30);
  ExpectNear(ear_.position(), head_.TransformPoint(posed), 1e-3f);
}

}  // namespace
}  // namespace game
