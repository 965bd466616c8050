#include "effects/register_types.h"

#include "effects/audio_controller.h"
#include "effects/effect_controller.h"

namespace game {

void RegisterEffectsTypes(platform::TypeRegistry& registry) {
  registry.Add<EffectController>("EffectController");
  registry.Add<AudioController>("AudioController");
}

}  // namespace game
