#pragma once
// The kinds of lane blocks: what a block does to the racer that lands on it.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/content/enum_names.h"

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

/// Blocks forward of a push block's landing (negative: back); 0 for the other kinds.
constexpr int PushDistance(BlockType type) {
  switch (type) {
    case BlockType::Plus_1:
      return 1;
    case BlockType::Plus_2:
      return 2;
    case BlockType::Plus_3:
      return 3;
    case BlockType::Minus_1:
      return -1;
    case BlockType::Minus_2:
      return -2;
    case BlockType::Minus_3:
      return -3;
    default:
      return 0;
  }
}

/// Whether landing on a block of the kind kills the racer.
constexpr bool Kills(BlockType type) { return type == BlockType::Bomb || type == BlockType::Death; }

}  // namespace game

template <>
struct platform::EnumNames<game::BlockType> {
  static constexpr std::array<std::string_view, 12> kNames{"Empty",  "Bomb",    "Jumper",  "Death",
                                                           "Bonus",  "Broken",  "Plus_1",  "Plus_2",
                                                           "Plus_3", "Minus_1", "Minus_2", "Minus_3"};
};
