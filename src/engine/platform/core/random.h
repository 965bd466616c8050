#pragma once
// The one seeded uniform generator of the game. Every draw of game logic goes through it, so a seed
// reproduces a run.

#include <array>
#include <cstdint>

#include "platform/core/math.h"

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  /// The whole state, so that a replay can go on from the middle of a run.
  std::array<uint64_t, 4> State() const { return {state_[0], state_[1], state_[2], state_[3]}; }
  void Restore(const std::array<uint64_t, 4>& state) {
    for (int i = 0; i < 4; ++i) state_[i] = state[static_cast<size_t>(i)];
  }
  /// Uniform integer in [lo, hi); returns lo when hi <= lo.
  int Range(int lo, int hi);
  /// Uniform float in [lo, hi], both ends included.
  float Range(float lo, float hi);
  /// Uniform float in [0, 1], both ends included.
  float Value();
  /// Uniform point inside the unit circle.
  Vec2 InsideUnitCircle();
  /// Uniform direction on the unit sphere.
  Vec3 OnUnitSphere();

 private:
  uint64_t Next();
  uint64_t state_[4] = {};
};

/// The game's generator.
Random& Rng();

}  // namespace platform
