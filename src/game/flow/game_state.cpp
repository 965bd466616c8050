/*
 * Turns a state into its table name; negative values wrap high and yield "".
 */
#include "flow/game_state.h"

namespace game {

std::string_view GameStateName(GAME_STATE state) {
  auto i = static_cast<size_t>(state);
  const auto& names = platform::EnumNames<GAME_STATE>::kNames;
  return i < names.size() ? names[i] : std::string_view{};
}

}  // namespace game
