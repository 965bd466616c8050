/*
 * Lets the rival go when the player first moves: the first frame subscribes to the player's
 * onFirstMoveMade, which JumpStep fires once, and the handler sets the rival's canMove.
 */
#include "lane/first_move_messenger.h"

#include "lane/ai_player_controller.h"
#include "lane/player_controller.h"
#include "platform/content/type_registry.h"

namespace game {

void FirstMoveMessenger::Reflect(platform::TypeBuilder<FirstMoveMessenger>& t) {
  t.Field("aiPlayerController", &FirstMoveMessenger::aiPlayerController)
      .Field("playerController", &FirstMoveMessenger::playerController)
      .Method("OnFirstMoveMade", &FirstMoveMessenger::OnFirstMoveMade);
}

void FirstMoveMessenger::OnFirstFrame() {
  // Without a player there is nothing to subscribe to.
  if (!playerController) return;
  playerController->onFirstMoveMade.Subscribe(this, [this] { OnFirstMoveMade(); });
}

void FirstMoveMessenger::OnFirstMoveMade() {
  if (aiPlayerController) aiPlayerController->canMove = true;
}

}  // namespace game
