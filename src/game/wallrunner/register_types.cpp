/*
 * Pairs each wall-run behaviour class with the name string it is registered under. The strings
 * match the class names, and content refers to types by string, so renaming one breaks that link.
 */
#include "wallrunner/register_types.h"

#include "platform/content/type_registry.h"
#include "wallrunner/npc_controller.h"
#include "wallrunner/rank_controller.h"
#include "wallrunner/runner_framing.h"
#include "wallrunner/surface.h"

namespace game {

void RegisterWallrunnerTypes(platform::TypeRegistry& registry) {
  registry.Add<Surface>("Surface");
  registry.Add<RankController>("RankController");
  registry.Add<NPCController>("NPCController");
  registry.Add<RunnerFraming>("RunnerFraming");
}

}  // namespace game
