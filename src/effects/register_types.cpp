/*
 * Registers three effect component types with the given registry, each under a string equal to its
 * class name.
 */
#include "effects/register_types.h"

#include "effects/audio_controller.h"
#include "effects/effect_controller.h"
#include "effects/jiggle_bone.h"

namespace game {

void RegisterEffectsTypes(platform::TypeRegistry& registry) {
  registry.Add<EffectController>("EffectController");
  registry.Add<AudioController>("AudioController");
  registry.Add<JiggleBone>("JiggleBone");
}

}  // namespace game
