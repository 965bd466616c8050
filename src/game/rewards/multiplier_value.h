#pragma once
// The coin operations of a multiplier gate, stored as 32-bit integers in level content.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/content/enum_names.h"

namespace game {

enum class MULTIPLIER_VALUE : int32_t {
  ADD_100,
  ADD_200,
  ADD_400,
  ADD_500,
  MIN_100,
  MIN_200,
  MIN_400,
  MIN_500,
  MUL_2,
  MUL_3,
  MUL_4,
  MUL_5,
  DIV_2,
  DIV_3,
  DIV_4,
  DIV_5,
};

}  // namespace game

template <>
struct platform::EnumNames<game::MULTIPLIER_VALUE> {
  static constexpr std::array<std::string_view, 16> kNames{
      "ADD_100", "ADD_200", "ADD_400", "ADD_500", "MIN_100", "MIN_200", "MIN_400", "MIN_500",
      "MUL_2",   "MUL_3",   "MUL_4",   "MUL_5",   "DIV_2",   "DIV_3",   "DIV_4",   "DIV_5"};
};
