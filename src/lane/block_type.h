#pragma once
// The kinds of lane blocks: what a block does to the racer that lands on it.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/content/field_traits.h"

namespace game {

enum class BlockType : int32_t {
  Empty,
  Bomb,
  Jumper,
  Death,
  Bonus,
  Broken,
  Plus_1,
  Plus_2,
  Plus_3,
  Minus_1,
  Minus_2,
  Minus_3,
};

}  // namespace game

template <>
struct platform::EnumNames<game::BlockType> {
  static constexpr std::array<std::string_view, 12> kNames{"Empty",  "Bomb",    "Jumper",  "Death",
                                                           "Bonus",  "Broken",  "Plus_1",  "Plus_2",
                                                           "Plus_3", "Minus_1", "Minus_2", "Minus_3"};
};
