#pragma once
// A trigger volume that kills any racer entering it.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"

namespace game {

class DeathTrigger : public platform::Behaviour {
 public:
  /// A collider tagged "Player" dies through its racer's own KillDeathTrigger; others pass.
  void OnTriggerEntered(platform::Collider& other) override;

  static void Reflect(platform::TypeBuilder<DeathTrigger>&) {}
};

}  // namespace game
