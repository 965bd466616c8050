/*
 * Enters the HUD behaviours in the type registry, each under a string equal to its class name.
 */
#include "hud/register_types.h"

#include "hud/coin_collector.h"
#include "hud/floating_text.h"
#include "hud/level_bar.h"
#include "hud/level_cleared_panel.h"
#include "hud/level_failed_panel.h"
#include "hud/motivation_text_controller.h"
#include "hud/share_run.h"
#include "hud/shown_events.h"
#include "hud/subgoal_circle.h"
#include "hud/sublevel_counter.h"
#include "hud/text_controller.h"
#include "platform/content/type_registry.h"

namespace game {

// Add is a template over the concrete class, so a new behaviour needs its header included above as
// well as a line here. Renaming a class leaves its string, and so its registered name, unchanged.
void RegisterHudTypes(platform::TypeRegistry& registry) {
  registry.Add<MotivationTextController>("MotivationTextController");
  registry.Add<LevelClearedPanel>("LevelClearedPanel");
  registry.Add<LevelFailedPanel>("LevelFailedPanel");
  registry.Add<CoinCollector>("CoinCollector");
  registry.Add<ShownEvents>("ShownEvents");
  registry.Add<ShareRun>("ShareRun");
  registry.Add<SubgoalCircle>("SubgoalCircle");
  registry.Add<LevelBar>("LevelBar");
  registry.Add<SublevelCounter>("SublevelCounter");
  registry.Add<TextController>("TextController");
  registry.Add<FloatingText>("FloatingText");
}

}  // namespace game
