/*
 * Builds a table of the lane's blocks from the child objects in Init and answers later lookups
 * from it.
 */
#include "lane/block_manager.h"

#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"

namespace game {

void BlockManager::Reflect(platform::TypeBuilder<BlockManager>& t) {
  t.Field("blocks", &BlockManager::blocks);
}

void BlockManager::Init() {
  const auto& children = object().children();
  blocks.assign(children.size(), nullptr);
  for (size_t i = 0; i < children.size(); ++i) {
    Block* block = children[i]->Get<Block>();
    // The index is the child's place, so a child without a Block leaves an empty slot and later
    // numbers do not shift.
    if (block) block->index = static_cast<int32_t>(i);
    blocks[i] = block;
  }
}

Block* BlockManager::GetBlock(int index) {
  if (blocks.empty()) return nullptr;
  // In a lane of 10, index 14 gives block 9 and -2 gives block 0.
  return blocks[std::clamp(index, 0, GetLastIndex())].get();
}

platform::Vec3 BlockManager::GetBlockPosition(int index) {
  Block* block = GetBlock(index);
  return block ? block->object().position() : platform::Vec3::Zero();
}

int BlockManager::GetLastIndex() { return static_cast<int>(blocks.size()) - 1; }

}  // namespace game
