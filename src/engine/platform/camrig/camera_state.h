#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace platform {

/// The steps of one virtual camera update, in order; extensions run after each.
enum class CameraStage : int32_t { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

/// A virtual camera's pose during its update.
struct CameraState {
  Vec3 rawPosition;
  Quat rawOrientation;
};

}  // namespace platform
