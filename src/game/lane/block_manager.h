#pragma once
// The root of one lane: numbers its child blocks in order and answers index queries.

#include <vector>

#include "lane/block.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class BlockManager : public platform::Behaviour {
 public:
  /// Collects the direct children's blocks in child order and gives each its index.
  void Init();
  /// World position of the block at index (clamped to the lane; zero for an empty lane).
  platform::Vec3 GetBlockPosition(int index);
  /// The block at index (clamped to the lane); nullptr for an empty lane.
  Block* GetBlock(int index);
  /// Index of the lane's last block (-1 for an empty lane).
  int GetLastIndex();

  static void Reflect(platform::TypeBuilder<BlockManager>& t);

 private:
  std::vector<platform::Ref<Block>> blocks;
};

}  // namespace game
