/*
 * Measure turns a shape description and scale into absolute sizes with a lower bound, MakeShape
 * builds the Bullet shape from them, and Overlaps tests a sphere against those same sizes, so that
 * casts and collisions agree on the shape.
 */
#include "bullet/shape_dimensions.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "bullet/bullet_convert.h"

namespace backends {

using platform::ShapeKind;
using platform::Vec3;

namespace {

// Keeps a flat or zero-scaled shape from collapsing to zero size.
constexpr float kMinExtent = 1e-3f;
// Bullet rounds a box's edges by its margin in sweeps and contacts; a small one keeps edges sharp.
constexpr float kBoxMargin = 0.01f;

float AxisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

ShapeDimensions ShapeDimensions::Measure(const platform::ShapeDesc& d, Vec3 scale) {
  ShapeDimensions m;
  m.kind = d.kind;
  const Vec3 s = Abs(scale);
  if (d.kind == ShapeKind::Box) {
    const Vec3 h = Abs(Scale(d.size, s)) * 0.5f;
    m.half = {std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)};
  } else if (d.kind == ShapeKind::Sphere) {
    // A sphere cannot be stretched, so the largest scale axis sets its radius.
    m.radius = std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
  } else {
    m.axis = std::clamp(d.direction, 0, 2);
    // The two axes across the capsule: for axis 1 these are 2 and 0.
    const float radial = std::max(AxisOf(s, (m.axis + 1) % 3), AxisOf(s, (m.axis + 2) % 3));
    m.radius = std::max(std::fabs(d.radius) * radial, kMinExtent);
    // The height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5. A height below
    // twice the radius leaves 0, which is a sphere.
    m.halfLine = std::max(0.0f, std::fabs(d.height) * AxisOf(s, m.axis) * 0.5f - m.radius);
  }
  return m;
}

std::unique_ptr<btCollisionShape> ShapeDimensions::MakeShape() const {
  if (kind == ShapeKind::Box) {
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin lies inside the extents, so it must stay under the smallest half extent.
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
  }
  if (kind == ShapeKind::Sphere) return std::make_unique<btSphereShape>(radius);
  // Bullet's capsule height is the distance between the cap centres, without the caps.
  const float line = 2 * halfLine;
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, line);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, line);
  return std::make_unique<btCapsuleShape>(radius, line);
}

bool ShapeDimensions::Overlaps(Vec3 local, float r) const {
  if (kind == ShapeKind::Box) {
    const Vec3 a = Abs(local);
    // Needed for points: with r 0, an inside point gives out = 0, and 0 < 0 would fail below.
    if (a.x < half.x && a.y < half.y && a.z < half.z) return true;
    const Vec3 out{std::max(a.x - half.x, 0.0f), std::max(a.y - half.y, 0.0f), std::max(a.z - half.z, 0.0f)};
    return Dot(out, out) < r * r;
  }
  Vec3 nearest;  // the nearest point of the core: the centre, or the capsule's inner segment
  if (kind == ShapeKind::Capsule) {
    const float along = std::clamp(AxisOf(local, axis), -halfLine, halfLine);
    nearest = axis == 0 ? Vec3{along, 0, 0} : axis == 1 ? Vec3{0, along, 0} : Vec3{0, 0, along};
  }
  const float reach = radius + r;
  const Vec3 d = local - nearest;
  // Strict, so a sphere that only touches the surface does not overlap.
  return Dot(d, d) < reach * reach;
}

}  // namespace backends
