#pragma once
// The race scene's game state, stored as a 32-bit integer in scene data.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/content/enum_names.h"

namespace game {

enum class GAME_STATE : int32_t {
  LEVEL_PLAYING = 0,
  LEVEL_START = 1,
  LEVEL_FAIL = 2,
  LEVEL_BONUS = 3,
  SUBLEVEL_TRANSITION = 4,
  LEVEL_COMPLETE = 5,
  LEVEL_COMPLETE_CHECK = 6,
  LEVEL_COMPLETE_PANEL = 7,
  LEVEL_FAILED_PANEL = 8,
};

/// The member's name ("LEVEL_START"), or "" for a value outside the enumeration.
std::string_view GameStateName(GAME_STATE state);

}  // namespace game

template <>
struct platform::EnumNames<game::GAME_STATE> {
  static constexpr std::array<std::string_view, 9> kNames{
      "LEVEL_PLAYING",        "LEVEL_START",          "LEVEL_FAIL",
      "LEVEL_BONUS",          "SUBLEVEL_TRANSITION",  "LEVEL_COMPLETE",
      "LEVEL_COMPLETE_CHECK", "LEVEL_COMPLETE_PANEL", "LEVEL_FAILED_PANEL"};
};
