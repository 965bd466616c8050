/*
 * Keeps the racers in a list that can be reordered by index or by pointer; both forms move an
 * entry to the back and keep the others in their order.
 */
#include "lane/turn_controller.h"

#include <algorithm>
#include <string>

#include "camera/camera_controller.h"
#include "flow/game_controller.h"
#include "lane/player_controller.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace game {

void TurnController::Reflect(platform::TypeBuilder<TurnController>& t) {
  t.Field("players", &TurnController::players)
      .Field("currPlayerIndex", &TurnController::currPlayerIndex)
      .Field("cameraController", &TurnController::cameraController)
      .Method("SendToEnd", static_cast<void (TurnController::*)(int)>(&TurnController::SendToEnd))
      .Method("SwitchToNextPlayer", &TurnController::SwitchToNextPlayer);
}

void TurnController::OnFirstFrame() {
  if (GameController* game = GameController::instance())
    cameraController = game->object().Get<CameraController>();
}

void TurnController::SendToEnd(int index) {
  // A binding with a bad index must not take the game down: warn and leave the order alone.
  if (index < 0 || index >= static_cast<int>(players.size())) {
    platform::Warning("TurnController.SendToEnd: index " + std::to_string(index) + " is outside the " +
                      std::to_string(players.size()) + " players.");
    return;
  }
  // Appending comes first, while index still names the racer: sending 0 in A, B, C gives A, B, C,
  // A and then B, C, A.
  players.push_back(players[index]);
  players.erase(players.begin() + index);
}

void TurnController::SendToEnd(PlayerController* playerController) {
  auto it = std::find(players.begin(), players.end(), playerController);
  // Erasing comes before push_back, which could reallocate the list and invalidate the iterator.
  if (it != players.end()) players.erase(it);
  players.push_back(playerController);
}

void TurnController::SwitchToNextPlayer() {}

}  // namespace game
