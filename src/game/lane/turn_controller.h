#pragma once
// The racers in turn order, with reordering operations for scene bindings.

#include <cstdint>
#include <vector>

#include "common/singleton_behaviour.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/object.h"

namespace game {

class CameraController;
class PlayerController;

class TurnController : public Orvela::SingletonBehaviour<TurnController> {
 public:
  static constexpr const char* kTypeName = "TurnController";

  std::vector<platform::Ref<PlayerController>> players;

  /// Moves the racer at index to the end of players; an index outside the list changes nothing.
  void SendToEnd(int index);
  /// Moves the racer to the end of players (adds it there if it was not in the list).
  void SendToEnd(PlayerController* playerController);
  /// Has no effect.
  void SwitchToNextPlayer();

  void OnFirstFrame() override;

  static void Reflect(platform::TypeBuilder<TurnController>& t);

 private:
  int32_t currPlayerIndex = 0;
  platform::Ref<CameraController> cameraController;
};

}  // namespace game
