#pragma once
// Releases the rival when the player makes the first move.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class AIPlayerController;
class PlayerController;

class FirstMoveMessenger : public platform::Behaviour {
 public:
  platform::Ref<AIPlayerController> aiPlayerController;
  platform::Ref<PlayerController> playerController;

  void OnFirstFrame() override;
  /// Lets the rival move.
  void OnFirstMoveMade();

  static void Reflect(platform::TypeBuilder<FirstMoveMessenger>& t);
};

}  // namespace game
