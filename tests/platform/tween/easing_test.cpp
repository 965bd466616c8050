/*
 * Checks the easing function at its limits, at hand-computed points and at the overshoot of one
 * curve. Evaluate takes a curve and a progress value and keeps no state here, so the tests are
 * independent and can run in any order.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so the values must be contiguous with InOutBounce last. The i % 3
  // check below also needs the in-out curves at 3, 6, 9 and so on.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_EQ(Evaluate(e, 0), 0) << "curve " << i;
    EXPECT_EQ(Evaluate(e, 1), 1) << "curve " << i;
    EXPECT_EQ(Evaluate(e, -0.5f), 0) << "curve " << i << " clamps below";
    EXPECT_EQ(Evaluate(e, 1.5f), 1) << "curve " << i << " clamps above";
    // In-out curves are point-symmetric about the middle.
    if (i % 3 == 0 && i > 0) {
      EXPECT_NEAR(Evaluate(e, 0.3f) + Evaluate(e, 0.7f), 1, 1e-5f) << "curve " << i;
    }
  }
}

TEST(EasingTest, CurvesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t, want;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},   {Ease::InSine, 0.5f, 0.29289f},
      {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},        {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InOutBounce, 0.5f, 0.5f},
  };
  // The wants follow from the formulas: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and InCirc at 0.6
  // is 1 - sqrt(1 - 0.36) = 0.2.
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-4f) << static_cast<int>(c.ease);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EasingTest, OutBackOvershootsToAboutOneTenth) {
  float peak = 0, peakT = 0;
  // Samples in steps of 0.001, well inside the 0.01 tolerance on peakT.
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000;
    if (Evaluate(Ease::OutBack, t) > peak) peak = Evaluate(Ease::OutBack, t), peakT = t;
  }
  EXPECT_NEAR(peak, 1.10f, 0.005f);
  EXPECT_NEAR(peakT, 0.58f, 0.01f);
}

}  // namespace
}  // namespace platform
