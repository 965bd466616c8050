#pragma once
// Vectors, rotations and matrices of 32-bit floats, with the host maths of fixed meaning.
// World space is left-handed and Y-up; angles are degrees at this interface.

#include <cmath>

namespace platform {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec3&) const = default;

  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Down() { return {0, -1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
inline constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
/// The unit vector along v, or zero for a vector too short to have a direction.
Vec3 Normalized(Vec3 v);
inline constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
/// True when each of |dx|, |dy|, |dz| is at most precision.
bool AlmostEqual(Vec3 a, Vec3 b, float precision);
/// Spherical interpolation: the direction turns by t of the angle between a and b, the length moves
/// linearly; t is clamped to 0..1.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
/// Moves current towards target by at most maxDelta, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
/// Angle between two vectors in degrees, 0..180.
float Angle(Vec3 a, Vec3 b);

/// A unit rotation quaternion.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat&) const = default;
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  /// A positive angle turns clockwise when looking along the axis.
  static Quat AngleAxis(float degrees, Vec3 axis);
  /// Euler angles in degrees, applied Z, then X, then Y.
  static Quat Euler(Vec3 degrees);
  Vec3 ToEuler() const;
};

// Inline: every world placement and pose takes several a frame.
inline constexpr Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline constexpr Vec3 operator*(Quat q, Vec3 v) {
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}
Quat Inverse(Quat q);
Quat Normalized(Quat q);
float Dot(Quat a, Quat b);
/// Angle between two rotations in degrees.
float Angle(Quat a, Quat b);
/// Shortest-path spherical interpolation of rotations; t is clamped to 0..1.
Quat Slerp(Quat a, Quat b, float t);
/// Turns from towards to by at most maxDegrees.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// The rotation whose forward (+Z) looks along forward and whose up is as close to up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
/// The shortest-arc rotation that turns from onto to.
Quat FromToRotation(Vec3 from, Vec3 to);

/// A colour of four floats in 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr bool operator==(const Rgba&) const = default;
};

/// A main colour and its glow.
struct ColorPair {
  Rgba color;
  Rgba emission;
  constexpr bool operator==(const ColorPair&) const = default;
};

/// A 4x4 matrix in column-major order: m[column * 4 + row].
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Identity() { return {}; }
  /// Translation, rotation and scale: applies scale, then rotation, then translation.
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  Mat4 Inverse() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace platform
