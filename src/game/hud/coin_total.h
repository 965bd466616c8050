#pragma once
// Coin figures are 32-bit; sums of them stop at the ends of that range instead of wrapping.

#include <cstdint>
#include <limits>

namespace game {

inline int32_t ClampCoins(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace game
