#pragma once
// One block of a lane. Landing on it applies its kind to the racer standing on it: a push, a kill, or
// (Broken) a sink and shake that shatters the block if the racer is still there when it ends.

#include <cstdint>

#include "lane/block_type.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_template.h"
#include "platform/tween/tween.h"

namespace game {

class PlayerController;

class Block : public platform::Behaviour {
 public:
  int32_t index = -1;
  bool empty = true;
  BlockType blockType = BlockType::Empty;
  const platform::ObjectTemplate* cubeFracturedPrefab = nullptr;

  /// Called by the racer that landed here: bounces and applies the block's kind.
  void Activate();
  /// Called when a racer leaves (and by the restore): stops a Broken block's shake and puts it back.
  void Reset();

  static void Reflect(platform::TypeBuilder<Block>& t);

 private:
  PlayerController* GetPlayerAbove();
  void ApplyKind(PlayerController* racer);
  void StartBrokenSequence();
  void OnShakeDone();
  void Fracture(platform::SceneObject* cube);
  platform::TimedRoutine Reactivate(PlayerController* playerController);

  platform::Vec3 originalPosition;
  platform::Sequence currSequence;
};

}  // namespace game
