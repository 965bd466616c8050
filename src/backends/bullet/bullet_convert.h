#pragma once
// The engine's vectors and quaternions as Bullet's, and back.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/core/math.h"

namespace backends {

inline btVector3 ToBt(platform::Vec3 v) { return {v.x, v.y, v.z}; }
inline platform::Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(platform::Quat q) { return {q.x, q.y, q.z, q.w}; }
inline platform::Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace backends
