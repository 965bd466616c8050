#pragma once
// Makes a multiplier gate on the lane work: the player's racer landing under it has the gate's operation
// applied, once, to the coins it collected in this level (shown on the HUD counter, like the coins).
// The gate's trigger volume is low, so a racer that jumps over the block leaves the gate alone.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class GameController;
class Multiplier;

class GatePass : public platform::Behaviour {
 public:
  void OnFirstFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;

  static void Reflect(platform::TypeBuilder<GatePass>& t);

 private:
  platform::Ref<GameController> gameController;
  platform::Ref<Multiplier> gate;
  bool passed_ = false;
};

}  // namespace game
