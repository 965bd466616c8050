#include "effects/audio_controller.h"

namespace game {

void AudioController::OnFirstFrame() {
  std::vector<platform::AudioSource*> found;
  object().GetAll(found);
  // Replaces any list set through the reflected field. The entries are Refs, so Play can tell when
  // a source has been destroyed.
  audioSources.assign(found.begin(), found.end());
}

void AudioController::PlayBloodSound() {
  // An object without a source (or one destroyed since) plays nothing rather than reading past the list.
  if (audioSources.empty() || !audioSources.front()) return;
  audioSources.front()->PlayOneShot(bloodSound, 1.0f);
}

void AudioController::Reflect(platform::TypeBuilder<AudioController>& t) {
  t.Field("bloodSound", &AudioController::bloodSound)
      .Field("audioSources", &AudioController::audioSources)
      .Method("PlayBloodSound", &AudioController::PlayBloodSound);
}

}  // namespace game
