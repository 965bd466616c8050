/*
 * Registers the HUD's behaviours, each under a string equal to its class name, so that content can
 * name them.
 */
#include "hud/register_types.h"

#include "hud/level_cleared_panel.h"
#include "hud/level_failed_panel.h"
#include "hud/motivation_text_controller.h"
#include "platform/content/type_registry.h"

namespace game {

void RegisterHudTypes(platform::TypeRegistry& registry) {
  registry.Add<MotivationTextController>("MotivationTextController");
  registry.Add<LevelClearedPanel>("LevelClearedPanel");
  registry.Add<LevelFailedPanel>("LevelFailedPanel");
}

}  // namespace game
