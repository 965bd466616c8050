/*
 * Keeps the playing flag and the play count; enabling the component starts the effect only if
 * playOnEnable is set.
 */
#include "platform/particles/particle_system.h"

#include "platform/content/type_registry.h"

namespace platform {

void ParticleSystem::Play() {
  playing_ = true;
  // Counts restarts as well: two calls in a row give 2.
  ++playCount_;
}

void ParticleSystem::OnEnabled() {
  if (playOnEnable) Play();
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping);
}

}  // namespace platform
