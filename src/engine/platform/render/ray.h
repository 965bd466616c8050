#pragma once

#include "platform/core/math.h"

namespace platform {

/// A half-line: origin and unit direction.
struct Ray {
  Vec3 origin;
  Vec3 direction = Vec3::Forward();
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
