#pragma once
// The scaled dimensions a collider's Bullet shape is built with, and the start-overlap test of casts
// that reads them.

#include <memory>

#include "platform/physics/collider.h"

class btCollisionShape;

namespace backends {

struct ShapeDimensions {
  platform::ShapeKind kind = platform::ShapeKind::Box;
  platform::Vec3 half;  // box
  float radius = 0;     // sphere, capsule
  float halfLine = 0;   // capsule: half the length between the caps' centres
  int axis = 1;         // capsule

  static ShapeDimensions Measure(const platform::ShapeDesc& d, platform::Vec3 scale);
  std::unique_ptr<btCollisionShape> MakeShape() const;
  /// Whether a sphere (radius 0: a point) at local, in the shape's own frame, is inside the shape.
  bool Overlaps(platform::Vec3 local, float radius) const;
};

}  // namespace backends
