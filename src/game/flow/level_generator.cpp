/*
 * Clones the player's lane block by block under a new parent, shifts that parent aside and stands
 * the rival on the first copy. The order matters: blocks are copied, the manager initialised and
 * the lane moved before the rival is placed.
 */
#include "flow/level_generator.h"

#include <vector>

#include "lane/block_manager.h"
#include "lane/player_controller.h"
#include "platform/content/type_registry.h"
#include "platform/scene/scene.h"

namespace game {

void LevelGenerator::GenerateAICopy(platform::SceneObject& blocks) {
  platform::Scene& scene = *object().scene();
  platform::SceneObject& aiBlocks = scene.CreateObject("AI Blocks");
  BlockManager& manager = aiBlocks.Add<BlockManager>();
  aiBlocks.SetParent(blocks.parent(), true);
  // A snapshot: the copies go elsewhere, but the walk must not depend on that.
  std::vector<platform::SceneObject*> lane = blocks.children();
  for (platform::SceneObject* block : lane) {
    platform::SceneObject& copy = scene.Instantiate(*block);
    copy.SetParent(&aiBlocks, true);
    copy.SetPosition(block->position());
    copy.SetRotation(block->rotation());
  }
  // Runs once the lane holds its copies, and before PlaceAIPlayer asks the manager for block 0.
  manager.Init();
  aiBlocks.SetPosition({-2, 0, 0});
  PlaceAIPlayer(manager);
}

void LevelGenerator::PlaceAIPlayer(BlockManager& blockManager) {
  PlayerController* rival = aiBoy.get();
  if (!rival) return;
  rival->blockManager = &blockManager;
  // Half a unit above the block's origin: a block at y = 1 puts the rival at y = 1.5.
  if (platform::SceneObject* first = blockManager.object().child(0))
    rival->object().SetPosition(first->position() + platform::Vec3{0, 0.5f, 0});
  rival->currBlock = blockManager.GetBlock(0);
  // Activated last, with its lane, position and current block already set.
  rival->object().SetActive(true);
}

void LevelGenerator::Reflect(platform::TypeBuilder<LevelGenerator>& t) {
  t.Field("aiBoy", &LevelGenerator::aiBoy);
}

}  // namespace game
