/*
 * Checks the seeded generator: equal seeds repeat, ranges keep their bounds and shapes are filled
 * evenly. All seeds are fixed, so even the statistical checks give the same result on each run.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace platform {
namespace {

TEST(RandomTest, SameSeedSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // Different seeds may agree on single draws, so one difference in 100 is enough.
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Value(), b.Value());
}

TEST(RandomTest, IntegerRangeExcludesTheUpperBound) {
  Random rng(1);
  // The last case spans the whole int range, where hi - lo does not fit an int.
  struct Case {
    int lo, hi;
  } cases[] = {{1, 4}, {-3, 2}, {0, 1}, {-2147483647 - 1, 2147483647}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = rng.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // Widened before subtracting, so the full-range case is skipped without overflow. For {1, 4}
    // exactly the three values 1, 2 and 3 must turn up.
    if (c.hi - static_cast<long long>(c.lo) <= 5) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo)) << "every value drawn";
    }
  }
  // An empty or reversed range gives the lower bound.
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
  // Seeds whose first draw is the lowest and the highest 24-bit value.
  EXPECT_EQ(Random(15115159).Value(), 0);
  EXPECT_EQ(Random(8280086).Value(), 1);
  // Compared exactly: rounding must not push an end off its bound.
  EXPECT_EQ(Random(15115159).Range(0.1f, 0.7f), 0.1f);
  EXPECT_EQ(Random(8280086).Range(0.1f, 0.7f), 0.7f);
  Random rng(3);
  for (int i = 0; i < 10000; ++i) {
    const float v = rng.Range(0.1f, 0.7f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.7f);
  }
}

TEST(RandomTest, CircleAndSphereDraws) {
  Random rng(9);
  Vec3 sum;
  int inner = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 p = rng.OnUnitSphere();
    ASSERT_NEAR(Length(p), 1, 1e-4f);
    sum += p;
    const Vec2 c = rng.InsideUnitCircle();
    ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f + 1e-5f);
    inner += c.x * c.x + c.y * c.y < 0.25f;  // radius 0.5 holds a quarter of the area
  }
  // Over many draws opposite directions cancel, so the mean of an even spread lies near zero.
  EXPECT_LT(Length(sum / kDraws), 0.03f) << "no side favoured";
  EXPECT_NEAR(static_cast<float>(inner) / kDraws, 0.25f, 0.02f);
}

}  // namespace
}  // namespace platform
