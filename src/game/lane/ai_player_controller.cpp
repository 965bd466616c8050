/*
 * Runs the rival's move cycle: OnAfterFrame starts DelayedMove when canMove is set, and after the
 * wait Move draws a jump count and jumps. The finished state ends the cycle.
 */
#include "lane/ai_player_controller.h"

#include <algorithm>

#include "flow/game_controller.h"
#include "lane/block.h"
#include "platform/anim/animator.h"
#include "platform/content/type_registry.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"

namespace game {

void AIPlayerController::Reflect(platform::TypeBuilder<AIPlayerController>& t) {
  t.Field("minMoveDelay", &AIPlayerController::minMoveDelay)
      .Field("maxMoveDelay", &AIPlayerController::maxMoveDelay)
      .Field("avoidIndices", &AIPlayerController::avoidIndices)
      .Field("accuracy", &AIPlayerController::accuracy);
}

void AIPlayerController::OnAfterFrame() {
  if (canMove && playerState != PLAYER_STATE::FINISHED) StartRoutine(DelayedMove());
}

platform::TimedRoutine AIPlayerController::DelayedMove() {
  // Cleared ahead of the wait, because OnAfterFrame would otherwise start another routine on every
  // frame of the delay.
  canMove = false;
  const float delay = platform::Rng().Range(minMoveDelay, maxMoveDelay);
  co_await platform::Wait(delay);
  Move();
}

void AIPlayerController::Move() {
  const int count = GetJumpCount();
  // Tested again here, since the rival may have finished or lost its block during the delay.
  if (GetBlockBelow() && playerState != PLAYER_STATE::FINISHED) Jump(FixInput(count));
}

int AIPlayerController::GetJumpCount() {
  auto& rng = platform::Rng();
  const int i = currBlock ? currBlock->index : 0;
  // With all three targets avoided there is nothing to find: the first draw stands.
  const bool anyFree = !CheckIndex(i + 1) || !CheckIndex(i + 2) || !CheckIndex(i + 3);
  // Redraws until the target is free: on block 4 with 5 and 6 avoided, only a jump of 3 ends the
  // loop.
  int a = rng.Range(1, 4);
  while (anyFree && CheckIndex(i + a)) a = rng.Range(1, 4);
  // Otherwise a fresh draw ignores the avoid list, though it can still hit a free block by chance.
  if (rng.Range(0.0f, 1.0f) <= accuracy) return a;
  return rng.Range(1, 4);
}

bool AIPlayerController::CheckIndex(int index) {
  return avoidIndices && std::find(avoidIndices->begin(), avoidIndices->end(), index) != avoidIndices->end();
}

void AIPlayerController::OnFinishBlock() {
  if (platform::Trace::On()) platform::Trace::Emit("finish", {{"racer", TraceName()}});
  // The shared flag goes to whoever sets it first, so the rival dances only if nobody finished
  // before it.
  if (gameController && !gameController->isFinished) {
    gameController->isFinished = true;
    if (animator) animator->SetTrigger("dance");
  }
  playerState = PLAYER_STATE::FINISHED;
}

void AIPlayerController::KillDeathTrigger() { Kill(); }

}  // namespace game
