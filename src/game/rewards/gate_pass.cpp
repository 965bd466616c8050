/*
 * Links the gate to the game on the first frame, then turns one trigger event into a change of the
 * level's coins.
 */
#include "rewards/gate_pass.h"

#include "flow/game_controller.h"
#include "lane/player_controller.h"
#include "platform/content/type_registry.h"
#include "platform/physics/collider.h"
#include "rewards/multiplier.h"

namespace game {

void GatePass::OnFirstFrame() {
  gameController = GameController::instance();
  gate = object().Get<Multiplier>();
}

// Only the player's racer, and only during the race: the rival runs its own lane.
void GatePass::OnTriggerEntered(platform::Collider& other) {
  if (passed_ || !gameController || !gate) return;
  if (gameController->gameState != GAME_STATE::LEVEL_PLAYING) return;
  PlayerController* player = gameController->playerController.get();
  if (!player || &other.object() != &player->object()) return;
  // Set after the checks, so an event before the race or from the rival does not use up the gate.
  passed_ = true;
  gameController->currLevelCoins = gate->CalcValue(gameController->currLevelCoins);
  gameController->UpdateScore();
}

// Nothing comes from content.
void GatePass::Reflect(platform::TypeBuilder<GatePass>&) {}

}  // namespace game
