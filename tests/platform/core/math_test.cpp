#include "platform/core/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/vec_expect.h"

namespace platform {
namespace {

constexpr float kTol = 1e-4f;

using testing_support::ExpectNear;

// Same rotation: both turn the three axes alike (q and -q are the same rotation).
void ExpectSameRotation(Quat a, Quat b) {
  for (Vec3 axis : {Vec3::Right(), Vec3::Up(), Vec3::Forward()}) ExpectNear(a * axis, b * axis);
}

TEST(MathTest, RotationsFollowTheLeftHandedClockwiseConvention) {
  struct Case {
    Quat q;
    Vec3 in, out;
  } cases[] = {
      {Quat::AngleAxis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},
      {Quat::AngleAxis(90, Vec3::Up()), Vec3::Right(), -Vec3::Forward()},
      {Quat::AngleAxis(90, Vec3::Right()), Vec3::Up(), Vec3::Forward()},
      {Quat::AngleAxis(90, Vec3::Right()), Vec3::Forward(), Vec3::Down()},
      {Quat::AngleAxis(90, Vec3::Forward()), Vec3::Right(), Vec3::Up()},
      {Quat::AngleAxis(-90, Vec3::Up()), Vec3::Forward(), -Vec3::Right()},
      {Quat::AngleAxis(180, Vec3{0, 2, 0}), Vec3::Forward(), -Vec3::Forward()},  // axis need not be unit
  };
  for (const Case& c : cases) ExpectNear(c.q * c.in, c.out);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
  const Vec3 angles{30, 45, 60};
  const Quat manual = Quat::AngleAxis(45, Vec3::Up()) * Quat::AngleAxis(30, Vec3::Right()) *
                      Quat::AngleAxis(60, Vec3::Forward());
  ExpectSameRotation(Quat::Euler(angles), manual);
  ExpectNear(Quat::Euler(angles).ToEuler(), angles);
  // Near the gimbal lock the angles may differ but the rotation must survive the round trip.
  for (Vec3 e : {Vec3{90, 30, 20}, Vec3{-90, 10, 0}, Vec3{10, 200, 350}})
    ExpectSameRotation(Quat::Euler(Quat::Euler(e).ToEuler()), Quat::Euler(e));
}

TEST(MathTest, QuaternionInverseAndAngles) {
  const Quat q = Quat::Euler({10, 70, -40});
  ExpectSameRotation(q * Inverse(q), Quat::Identity());
  EXPECT_NEAR(Angle(Quat::Identity(), Quat::AngleAxis(70, Vec3::Right())), 70, 1e-2f);
  ExpectSameRotation(Slerp(Quat::Identity(), Quat::AngleAxis(90, Vec3::Up()), 0.5f),
                     Quat::AngleAxis(45, Vec3::Up()));
  // The shorter way: -q is the same rotation as q, so no turn at all.
  const Quat negated{-q.x, -q.y, -q.z, -q.w};
  ExpectSameRotation(Slerp(q, negated, 0.5f), q);
  ExpectSameRotation(RotateTowards(Quat::Identity(), Quat::AngleAxis(90, Vec3::Up()), 30),
                     Quat::AngleAxis(30, Vec3::Up()));
  ExpectSameRotation(RotateTowards(Quat::Identity(), Quat::AngleAxis(20, Vec3::Up()), 30),
                     Quat::AngleAxis(20, Vec3::Up()));
}

// Poses and traces depend on the last bit: at the ends of a slerp, the full formula and whatever the
// code does must agree exactly, the signs of zeros included.
TEST(MathTest, SlerpAtItsEndsIsTheFullFormulaToTheBit) {
  auto full = [](Quat a, Quat b, float t) {
    float d = Dot(a, b);
    if (d < 0) {
      b = {-b.x, -b.y, -b.z, -b.w};
      d = -d;
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return Normalized(
        Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
  };
  const Quat pairs[][2] = {
      {Quat::Euler({10, 70, -40}), Quat::Euler({-35, 20, 80})},
      {Quat::AngleAxis(90, Vec3::Up()), {-0.0f, 0.6f, -0.0f, 0.8f}},  // zeros of both signs
      {{0.0f, -0.0f, 0.6f, 0.8f}, {-0.0f, 0.0f, -0.8f, 0.6f}},        // the far side: b is negated
      {Quat::Identity(), Quat::AngleAxis(179, Vec3{1, 2, 3})},
  };
  for (const auto& p : pairs)
    for (float t : {0.0f, -0.0f, 1.0f}) {
      SCOPED_TRACE(t);
      const Quat want = full(p[0], p[1], t), got = Slerp(p[0], p[1], t);
      EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0)
          << got.x << " " << got.y << " " << got.z << " " << got.w << " want " << want.x << " " << want.y
          << " " << want.z << " " << want.w;
    }
}

TEST(MathTest, VectorSlerpTurnsTheAngleAndMovesTheLength) {
  struct Case {
    Vec3 a, b;
    float t;
    Vec3 want;
  } cases[] = {
      {Vec3::Forward(), Vec3::Right() * 3, 0.5f, Normalized(Vec3{1, 0, 1}) * 2},
      {Vec3::Forward(), Vec3::Right(), 0, Vec3::Forward()},
      {Vec3::Forward(), Vec3::Right(), 1, Vec3::Right()},
      {Vec3::Forward(), Vec3::Right(), 2, Vec3::Right()},      // t clamped
      {Vec3::Forward(), Vec3::Right(), -1, Vec3::Forward()},   // t clamped
      {Vec3::Zero(), Vec3::Right() * 2, 0.5f, Vec3::Right()},  // no direction: straight line
      {Vec3::Up() * 2, Vec3::Up() * 4, 0.5f, Vec3::Up() * 3},  // same direction
  };
  for (const Case& c : cases) ExpectNear(Slerp(c.a, c.b, c.t), c.want);

  // Opposite vectors: some half-way direction at right angles, with the length in between.
  const Vec3 half = Slerp(Vec3::Forward(), -Vec3::Forward() * 3, 0.5f);
  EXPECT_NEAR(Length(half), 2, kTol);
  EXPECT_NEAR(Dot(half, Vec3::Forward()), 0, kTol);
  // The turned angle is t of the whole.
  EXPECT_NEAR(Angle(Vec3::Forward(), Slerp(Vec3::Forward(), Vec3{1, 1, -1}, 0.25f)),
              0.25f * Angle(Vec3::Forward(), Vec3{1, 1, -1}), 1e-2f);
}

TEST(MathTest, MoveTowardsAndAngleBetweenVectors) {
  ExpectNear(MoveTowards(Vec3::Zero(), Vec3{10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(MoveTowards(Vec3::Zero(), Vec3{1, 0, 0}, 3), {1, 0, 0});  // never past the target
  EXPECT_NEAR(Angle(Vec3::Forward(), Vec3::Right()), 90, 1e-3f);
  EXPECT_NEAR(Angle(Vec3::Forward(), -Vec3::Forward()), 180, 1e-3f);
  EXPECT_EQ(Angle(Vec3::Zero(), Vec3::Right()), 0);
  EXPECT_EQ(Normalized(Vec3{1e-7f, 0, 0}), Vec3::Zero());
}

TEST(MathTest, LookRotationPointsForwardAndKeepsUp) {
  for (Vec3 f : {Vec3::Right(), Vec3{1, 0, 1}, -Vec3::Forward(), Vec3{0.3f, -0.5f, 2}}) {
    const Quat q = LookRotation(f);
    ExpectNear(q * Vec3::Forward(), Normalized(f));
    const Vec3 up = q * Vec3::Up();
    EXPECT_GE(up.y, 0) << "up stays on the upper side";
    EXPECT_NEAR(Dot(up, Normalized(f)), 0, kTol);
  }
  ExpectNear(LookRotation(Vec3::Right()) * Vec3::Right(), -Vec3::Forward());
  ExpectNear(LookRotation(Vec3::Up()) * Vec3::Forward(), Vec3::Up());  // forward along up: still valid
  ExpectSameRotation(LookRotation(Vec3::Zero()), Quat::Identity());
}

TEST(MathTest, FromToRotationTurnsFromOntoTo) {
  const Vec3 pairs[][2] = {{Vec3::Forward(), Vec3::Right()},
                           {Vec3{1, 2, 3}, Vec3{-2, 0.5f, 1}},
                           {Vec3::Up(), Vec3::Down()},
                           {Vec3::Right(), -Vec3::Right()},
                           {Vec3::Forward(), Vec3::Forward() * 5}};
  for (const auto& p : pairs) ExpectNear(FromToRotation(p[0], p[1]) * Normalized(p[0]), Normalized(p[1]));
}

TEST(MathTest, TrsMatrixScalesThenRotatesThenTranslates) {
  const Vec3 t{1, 2, 3}, s{2, 3, 4};
  const Quat r = Quat::Euler({20, 40, 60});
  const Mat4 m = Mat4::TRS(t, r, s);
  for (Vec3 p : {Vec3{1, 0, 0}, Vec3{0.5f, -2, 7}, Vec3::Zero()}) {
    ExpectNear(m.MultiplyPoint(p), t + r * Scale(s, p));
    ExpectNear(m.MultiplyVector(p), r * Scale(s, p));
    ExpectNear(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p);
  }
  const Mat4 both = Mat4::TRS({5, 0, 0}, Quat::Identity(), Vec3::One()) * m;
  ExpectNear(both.MultiplyPoint(Vec3::Right()), m.MultiplyPoint(Vec3::Right()) + Vec3{5, 0, 0});
  // A zero scale has no inverse; it must not poison callers with infinities.
  const Mat4 flat = Mat4::TRS(t, r, {1, 0, 1}).Inverse();
  for (float v : flat.m) EXPECT_TRUE(std::isfinite(v));
}

TEST(MathTest, PerspectiveMapsNearAndFarToTheClipRange) {
  const Mat4 p = Mat4::Perspective(60, 0.5f, 0.3f, 100);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1, kTol);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1, kTol);
  // A point on the top edge of the view.
  EXPECT_NEAR(p.MultiplyPoint({0, std::tan(30 * kDegToRad) * 10, 10}).y, 1, kTol);
}

}  // namespace
}  // namespace platform
