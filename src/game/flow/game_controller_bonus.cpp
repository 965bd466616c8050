// GameController: the bonus entry point of the staircase.

#include "flow/game_controller.h"
#include "platform/scene/arg.h"
#include "rewards/bonus_step.h"

namespace game {

void GameController::OnLevelBonusCollected(BonusStep* bonusStep) {
  if (gameState != GAME_STATE::LEVEL_BONUS || !bonusStep) return;
  SetGameState(GAME_STATE::LEVEL_COMPLETE);
  StartRoutine("ShowLevelClearedPanel", platform::Arg{bonusStep->index});
  StartRoutine("FireConfetti");
}

}  // namespace game
