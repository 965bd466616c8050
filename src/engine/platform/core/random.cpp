/*
 * Turns one 256-bit state into integers, floats and points. Seed fills the state, Next steps it,
 * and the public draws shape its 64 bits. The order and number of draws decide all later values,
 * so adding one changes the rest of a seeded run.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr float kMax24 = 16777215.0f;  // 2^24 - 1, exact in a float

}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix64 advances the local seed and gives different words for different inputs, so the
  // state cannot become all zero, where Next would stay for ever.
  for (uint64_t& s : state_) s = SplitMix64(seed);
}

// xoshiro256**.
uint64_t Random::Next() {
  const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened first, because hi - lo can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Reject the top sliver that would make low values more likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Range(float lo, float hi) { return std::lerp(lo, hi, Value()); }

// The top 24 bits fit a float exactly; dividing by the largest of them lets 1 be reached.
float Random::Value() { return static_cast<float>(Next() >> 40) / kMax24; }

Vec2 Random::InsideUnitCircle() {
  // Area grows with the square of the radius; without the root, points would crowd the centre.
  const float r = std::sqrt(Value());
  const float a = Value() * 2 * kPi;
  return {r * std::cos(a), r * std::sin(a)};
}

Vec3 Random::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float a = Value() * 2 * kPi;
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Random& Rng() {
  static Random rng;
  return rng;
}

}  // namespace platform
