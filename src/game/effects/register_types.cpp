/*
 * Adds this folder's behaviour classes to a type registry, each under a string name.
 */
#include "effects/register_types.h"

#include "effects/audio_controller.h"
#include "effects/effect_controller.h"
#include "effects/jiggle_bone.h"
#include "effects/prop_drawer.h"
#include "effects/prop_drawer_multi.h"
#include "effects/sound_toggle.h"
#include "platform/content/type_registry.h"

namespace game {

// The names are separate literals, so renaming a class does not change its registered name; a new
// behaviour needs its own line here.
void RegisterEffectsTypes(platform::TypeRegistry& registry) {
  registry.Add<EffectController>("EffectController");
  registry.Add<AudioController>("AudioController");
  registry.Add<JiggleBone>("JiggleBone");
  registry.Add<PropDrawer>("PropDrawer");
  registry.Add<PropDrawerMulti>("PropDrawerMulti");
  registry.Add<SoundToggle>("SoundToggle");
}

}  // namespace game
