#include "lane/death_trigger.h"

#include "lane/player_controller.h"
#include "platform/physics/collider.h"

namespace game {

void DeathTrigger::OnTriggerEntered(platform::Collider& other) {
  if (other.object().tag() != "Player") return;
  // A "Player"-tagged prop without a racer is let through rather than dereferenced.
  if (PlayerController* racer = other.object().Get<PlayerController>()) racer->KillDeathTrigger();
}

}  // namespace game
