/*
 * Adds the two sound types to the caller's registry, each under its own class name.
 */
#include "platform/audio/register_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_registry.h"

namespace platform {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Add<AudioClip>("AudioClip");
  registry.Add<AudioSource>("AudioSource");
}

}  // namespace platform
