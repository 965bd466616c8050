/*
 * Adds the lane's behaviours to the type registry under string names and records that the rival's
 * controller derives from the player's.
 */
#include "lane/register_types.h"

#include "lane/ai_player_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "lane/button_3d.h"
#include "lane/death_trigger.h"
#include "lane/first_move_messenger.h"
#include "lane/object_catcher.h"
#include "lane/player_controller.h"
#include "lane/player_input.h"
#include "lane/turn_controller.h"
#include "platform/content/type_registry.h"

namespace game {

void RegisterLaneTypes(platform::TypeRegistry& registry) {
  registry.Add<Block>("Block");
  registry.Add<BlockManager>("BlockManager");
  registry.Add<PlayerController>("PlayerController");
  registry.Add<AIPlayerController>("AIPlayerController");
  // Add receives only a type and its name, so the base class is stated separately, after both
  // types have been added.
  registry.SetBase<AIPlayerController, PlayerController>();
  registry.Add<FirstMoveMessenger>("FirstMoveMessenger");
  registry.Add<TurnController>("TurnController");
  registry.Add<Button3D>("Button3D");
  registry.Add<PlayerInput>("PlayerInput");
  registry.Add<DeathTrigger>("DeathTrigger");
  registry.Add<ObjectCatcher>("ObjectCatcher");
}

}  // namespace game
