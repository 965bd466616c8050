#pragma once
// The rival: a racer that, after each landing, waits a random delay and picks its own jump, trying
// (with a chance set by accuracy) not to land on the block indices the level names.

#include <cstdint>
#include <memory>
#include <vector>

#include "lane/player_controller.h"

namespace game {

class AIPlayerController : public PlayerController {
 public:
  float minMoveDelay = 1;
  float maxMoveDelay = 4;
  std::shared_ptr<std::vector<int32_t>> avoidIndices = std::make_shared<std::vector<int32_t>>();
  float accuracy = 1;

  /// Waits a random delay, then moves. Started by the rival itself whenever it may move again.
  platform::TimedRoutine DelayedMove();
  /// Picks a jump count and jumps, when standing on a block and not finished.
  void Move() override;
  /// Dies without touching the cameras.
  void KillDeathTrigger() override;
  void OnAfterFrame() override;

  static void Reflect(platform::TypeBuilder<AIPlayerController>& t);

 protected:
  /// Claims the finish if the player has not; never ends the level itself.
  void OnFinishBlock() override;

 private:
  int GetJumpCount();
  bool CheckIndex(int index);
};

}  // namespace game
