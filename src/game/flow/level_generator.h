#pragma once
// Builds the rival's lane as a copy of the player's lane, 2 units towards -X, and puts the rival on it.

#include "common/singleton_behaviour.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace game {

class PlayerController;
class BlockManager;

class LevelGenerator : public Orvela::SingletonBehaviour<LevelGenerator> {
 public:
  static constexpr const char* kTypeName = "LevelGenerator";

  /// Copies every block under blocks into a new lane "AI Blocks" beside it and places the rival.
  void GenerateAICopy(platform::SceneObject& blocks);

  platform::Ref<PlayerController> aiBoy;

  static void Reflect(platform::TypeBuilder<LevelGenerator>& t);

 private:
  void PlaceAIPlayer(BlockManager& blockManager);
};

}  // namespace game
