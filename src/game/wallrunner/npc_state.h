#pragma once
// Where a wall-runner is in its race.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/content/enum_names.h"

namespace game {

enum class NPC_STATE : int32_t {
  PLAY,
  FINISH,  // touched a solid finish collider
  DANCE,   // entered the finish trigger; never left
  DEATH,   // touched an obstacle
};

}  // namespace game

template <>
struct platform::EnumNames<game::NPC_STATE> {
  static constexpr std::array<std::string_view, 4> kNames{"PLAY", "FINISH", "DANCE", "DEATH"};
};
