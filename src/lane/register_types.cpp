/*
 * Registers the lane's blocks, racers and turn handling by name, and records the one inheritance
 * link among them.
 */
#include "lane/register_types.h"

#include "lane/ai_player_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "lane/first_move_messenger.h"
#include "lane/player_controller.h"
#include "lane/turn_controller.h"
#include "platform/content/type_registry.h"

namespace game {

void RegisterLaneTypes(platform::TypeRegistry& registry) {
  registry.Add<Block>("Block");
  registry.Add<BlockManager>("BlockManager");
  registry.Add<PlayerController>("PlayerController");
  registry.Add<AIPlayerController>("AIPlayerController");
  // Tells the registry that an AIPlayerController is also a PlayerController; both types have been
  // added by this point.
  registry.SetBase<AIPlayerController, PlayerController>();
  registry.Add<FirstMoveMessenger>("FirstMoveMessenger");
  registry.Add<TurnController>("TurnController");
}

}  // namespace game
