/*
 * Adds the flow types to the registry, each under a string name equal to its class name.
 */
#include "flow/register_types.h"

#include "flow/color_set.h"
#include "flow/game_controller.h"
#include "flow/ghost_runner.h"
#include "flow/level_bar_progress.h"
#include "flow/level_data.h"
#include "flow/level_generator.h"
#include "flow/material_set.h"
#include "platform/content/type_registry.h"

namespace game {

void RegisterFlowTypes(platform::TypeRegistry& registry) {
  registry.Add<ColorSet>("ColorSet");
  registry.Add<MaterialSet>("MaterialSet");
  registry.Add<LevelData>("LevelData");
  registry.Add<GameController>("GameController");
  // The same text as GhostRunner::kTypeName; the two are separate literals, so a rename must
  // change both.
  registry.Add<GhostRunner>("GhostRunner");
  registry.Add<LevelGenerator>("LevelGenerator");
  registry.Add<LevelBarProgress>("LevelBarProgress");
}

}  // namespace game
