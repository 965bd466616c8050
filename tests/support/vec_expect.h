#pragma once
// Checks on vectors with a readable failure message.

#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace testing_support {

/// Each of x, y and z within tol of the expected value.
inline void ExpectNear(platform::Vec3 actual, platform::Vec3 expected, float tol = 1e-4f) {
  EXPECT_TRUE(platform::AlmostEqual(actual, expected, tol))
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), want (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

}  // namespace testing_support
