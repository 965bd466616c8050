#pragma once
// Where a racer is in its jump cycle.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/content/enum_names.h"

namespace game {

enum class PLAYER_STATE : int32_t {
  IDLE,
  JUMPING,
  DEAD,  // never set: a dead racer keeps the state it had
  FINISHED,
};

}  // namespace game

template <>
struct platform::EnumNames<game::PLAYER_STATE> {
  static constexpr std::array<std::string_view, 4> kNames{"IDLE", "JUMPING", "DEAD", "FINISHED"};
};
