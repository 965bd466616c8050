#pragma once
// Game time and frame time, advanced by the frame loop only.

#include <cstdint>

namespace platform {

struct GameTime {
  static constexpr float kFixedStep = 0.02f;
  double time = 0;       // seconds of game time since start
  float deltaTime = 0;   // this frame's length
  int64_t frame = 0;     // frames run so far
  double fixedTime = 0;  // game time of the last fixed step
  int targetFrameRate = -1;
};

}  // namespace platform
