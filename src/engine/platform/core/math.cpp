/*
 * Does the longer vector, quaternion and matrix work behind the inline operators. Vectors and
 * quaternions too short to normalise give exactly zero or the identity, and later steps test for
 * that zero to learn that there is no direction. Nearly parallel and opposite directions take
 * branches of their own, because the general formulas divide by a sine or lose the axis there.
 * Angles are degrees at the interface and radians inside.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace platform {
namespace {

constexpr float kEpsilon = 1e-5f;
// The cosine of about 0.001 radians (0.057 degrees), as 1 - 0.001 * 0.001 / 2 = 0.9999995. For
// smaller angles acos and a division by the sine lose too much precision in floats.
constexpr float kDotNearOne = 0.9999995f;

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Any unit vector at right angles to the unit vector v.
Vec3 AnyPerpendicular(Vec3 v) {
  Vec3 p = Cross(v, Vec3::Right());
  // A v along X makes the first cross product vanish; Y cannot be parallel to v as well.
  if (Dot(p, p) < 1e-6f) p = Cross(v, Vec3::Up());
  return Normalized(p);
}

// Expects unit columns at right angles that form a rotation, not a mirror image. Each branch
// solves first for a component that is surely not small, so that the division by s (four times
// that component) stays accurate. A half turn about Y has m00 = -1, m11 = 1, m22 = -1: the trace
// is -1, the m11 branch gets s = 4, and the result is (0, 1, 0, 0).
Quat FromMatrixColumns(Vec3 right, Vec3 up, Vec3 fwd) {
  // Columns are the images of X, Y and Z; m[row][col] below.
  const float m00 = right.x, m10 = right.y, m20 = right.z;
  const float m01 = up.x, m11 = up.y, m21 = up.z;
  const float m02 = fwd.x, m12 = fwd.y, m22 = fwd.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Normalized(q);
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // q and -q are the same rotation, so flipping b changes only the path taken.
  if (d < 0) {  // the shorter way round
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Here the sine below would be close to zero; a straight blend, normalised, is as good over so
  // small an angle.
  if (d > kDotNearOne) {
    return Normalized(
        Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  float sa = t == 1 ? 0.0f : 1.0f, sb = t;
  // At either end the sines come out as exactly these weights (theta is in (0, pi/2], so its sine is
  // positive, and a sine of zero keeps the zero's sign): only between them do they cost anything.
  if (!(d >= 0 && (t == 0 || t == 1))) {
    const float theta = std::acos(d), sinTheta = std::sin(theta);
    sa = std::sin((1 - t) * theta) / sinTheta;
    sb = std::sin(t * theta) / sinTheta;
  }
  return Normalized(Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

}  // namespace

// The short case must return exact zeros: AngleAxis, LookRotation and FromToRotation compare the
// result with Vec3::Zero().
Vec3 Normalized(Vec3 v) {
  const float len = Length(v);
  return len > kEpsilon ? v / len : Vec3::Zero();
}

bool AlmostEqual(Vec3 a, Vec3 b, float precision) {
  return std::fabs(a.x - b.x) <= precision && std::fabs(a.y - b.y) <= precision &&
         std::fabs(a.z - b.z) <= precision;
}

// Direction and length are blended apart. From (2, 0, 0) to (0, 4, 0) at t = 0.5 the length is 3
// and the direction 45 degrees, giving about (2.12, 2.12, 0).
Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  const float la = Length(a), lb = Length(b);
  if (la < kEpsilon || lb < kEpsilon) return Lerp(a, b, t);  // no direction to turn
  const Vec3 da = a / la, db = b / lb;
  const float length = la + (lb - la) * t;
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
  const float d = std::clamp(Dot(da, db), -1.0f, 1.0f);
  if (d > kDotNearOne) return Normalized(Lerp(da, db, t)) * length;
  const float theta = std::acos(d);
  if (d < -kDotNearOne) {  // opposite: any plane through both serves
    return Quat::AngleAxis(theta * t * kRadToDeg, AnyPerpendicular(da)) * da * length;
  }
  const Vec3 dir = (da * std::sin((1 - t) * theta) + db * std::sin(t * theta)) / std::sin(theta);
  return Normalized(dir) * length;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  const Vec3 d = target - current;
  const float dist = Length(d);
  // The test for zero matters when maxDelta is negative, which moves away from the target: without
  // it, equal points would divide by zero.
  if (dist <= maxDelta || dist == 0) return target;
  return current + d / dist * maxDelta;
}

float Angle(Vec3 a, Vec3 b) {
  const float la = Length(a), lb = Length(b);
  if (la < kEpsilon || lb < kEpsilon) return 0;
  return std::acos(std::clamp(Dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRadToDeg;
}

// The axis need not be of unit length. A quaternion holds half the angle: 90 degrees about Y gives
// h = 45 degrees and (0, 0.707, 0, 0.707).
Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = Normalized(axis);
  if (n == Vec3::Zero()) return Identity();
  const float h = degrees * kDegToRad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 degrees) {
  return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
         AngleAxis(degrees.z, Vec3::Forward());
}

Vec3 Quat::ToEuler() const {
  // Rows of the matrix of Y * X * Z: m12 = -sin x, m10 / m11 carry z, m02 / m22 carry y.
  const float m12 = 2 * (y * z - w * x);
  const float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
  const float cx = std::sqrt(m10 * m10 + m11 * m11);
  const float ex = std::atan2(-m12, cx);  // better conditioned than asin near +-90
  float ey, ez;
  // cx is the size of cos x. Near zero, m10 and m11 are both almost zero, and atan2 would return
  // noise for z.
  if (cx > 1e-4f) {
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    ez = std::atan2(m10, m11);
  } else {  // gimbal lock: fold z into y
    ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    ez = 0;
  }
  // fmod keeps the sign, so negative angles are lifted by a full turn: -30 comes out as 330.
  auto wrap = [](float rad) {
    float deg = std::fmod(rad * kRadToDeg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// Dividing by the squared length makes this right for quaternions that are not of unit length too.
Quat Inverse(Quat q) {
  const float n = Dot(q, q);
  if (n < 1e-12f) return Quat::Identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quat Normalized(Quat q) {
  const float n = std::sqrt(Dot(q, q));
  if (n < 1e-12f) return Quat::Identity();
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The absolute value treats q and -q as one rotation, and the factor 2 undoes the half angle.
// Turns below about 0.11 degrees read as exactly 0, which RotateTowards relies on to finish on its
// target.
float Angle(Quat a, Quat b) {
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > kDotNearOne ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0) return to;
  // For rotations 90 degrees apart, a maxDegrees of 30 gives t = 1/3; the cap at 1 stops an
  // overshoot.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = Normalized(forward);
  if (f == Vec3::Zero()) return Quat::Identity();
  const Vec3 r = Normalized(Cross(up, f));
  if (r == Vec3::Zero()) return FromToRotation(Vec3::Forward(), f);  // up along forward: any roll
  // f and r are unit vectors at right angles, so their cross product needs no normalising.
  return FromMatrixColumns(r, Cross(f, r), f);
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = Normalized(from), b = Normalized(to);
  if (a == Vec3::Zero() || b == Vec3::Zero()) return Quat::Identity();
  const float d = Dot(a, b);
  if (d > kDotNearOne) return Quat::Identity();
  if (d < -kDotNearOne) return Quat::AngleAxis(180, AnyPerpendicular(a));
  const Vec3 c = Cross(a, b);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which is the half-angle
  // quaternion times 2 cos(angle / 2); normalising removes that factor. For opposite vectors all
  // four parts vanish, hence the branch above.
  return Normalized(Quat{c.x, c.y, c.z, 1 + d});
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  const Vec3 cols[3] = {r * Vec3::Right() * s.x, r * Vec3::Up() * s.y, r * Vec3::Forward() * s.z};
  Mat4 out;
  for (int c = 0; c < 3; ++c) {
    out.at(0, c) = cols[c].x;
    out.at(1, c) = cols[c].y;
    out.at(2, c) = cols[c].z;
  }
  out.at(0, 3) = t.x;
  out.at(1, 3) = t.y;
  out.at(2, 3) = t.z;
  return out;
}

// Looks down +Z; view depths near..far map to clip depths -1..1 (w is the view depth).
Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
  const float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
  Mat4 out;
  // A new Mat4 is the identity. Its diagonal has to go, above all m[15], or w would be the depth
  // plus 1.
  out.m[0] = out.m[5] = out.m[10] = out.m[15] = 0;
  out.at(0, 0) = f / aspect;
  out.at(1, 1) = f;
  // With near 1 and far 3 these two entries are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and depth
  // 3 gives (6 - 3) / 3 = 1.
  out.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
  out.at(2, 3) = -2 * farZ * nearZ / (farZ - nearZ);
  out.at(3, 2) = 1;
  return out;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  const Vec3 v{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
               at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
               at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A w of 0 has no finite point, so v is returned undivided.
  return (w == 1 || w == 0) ? v : v / w;
}

// Leaves out the translation column and w, as a direction has no position.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// A singular matrix (a zero scale) has no inverse; it gives the identity rather than infinities.
Mat4 Mat4::Inverse() const {
  const glm::mat4 g = glm::make_mat4(m);
  // The limit also catches tiny scales: a uniform scale of 0.00005 has the determinant 1.25e-13
  // and gives the identity.
  if (std::fabs(glm::determinant(g)) < 1e-12f) return Identity();
  const glm::mat4 inv = glm::inverse(g);
  Mat4 out;
  std::copy(glm::value_ptr(inv), glm::value_ptr(inv) + 16, out.m);
  return out;
}

// The product applies b first, then a.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 out;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.at(r, k) * b.at(k, c);
      out.at(r, c) = sum;
    }
  }
  return out;
}

}  // namespace platform
