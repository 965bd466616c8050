/*
 * Makes the button, input and trigger behaviours known to the type registry, each under a string
 * equal to its class name.
 */
#include "lane/hazards_register.h"

#include "lane/button_3d.h"
#include "lane/death_trigger.h"
#include "lane/object_catcher.h"
#include "lane/player_input.h"

namespace game {

void RegisterLaneHazardTypes(platform::TypeRegistry& registry) {
  registry.Add<Button3D>("Button3D");
  registry.Add<PlayerInput>("PlayerInput");
  registry.Add<DeathTrigger>("DeathTrigger");
  registry.Add<ObjectCatcher>("ObjectCatcher");
}

}  // namespace game
