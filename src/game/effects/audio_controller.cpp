#include "effects/audio_controller.h"
#include "platform/content/type_registry.h"

namespace game {

void AudioController::OnFirstFrame() {
  std::vector<platform::AudioSource*> found;
  object().GetAll(found);
  audioSources.assign(found.begin(), found.end());
}

void AudioController::PlayBloodSound() { Play(bloodSound, 1.0f); }

void AudioController::Play(const platform::AudioClip* clip, float volumeScale) {
  // An object without a source (or one destroyed since) plays nothing rather than reading past the list.
  if (audioSources.empty() || !audioSources.front()) return;
  audioSources.front()->PlayOneShot(clip, volumeScale);
}

void AudioController::PlayButtonSound() { Play(buttonSound, kButtonVolume); }

void AudioController::PlayPanelSound() { Play(panelSound, kPanelVolume); }

void AudioController::Reflect(platform::TypeBuilder<AudioController>& t) {
  t.Field("bloodSound", &AudioController::bloodSound)
      .Field("jumpSound", &AudioController::jumpSound)
      .Field("landSound", &AudioController::landSound)
      .Field("shatterSound", &AudioController::shatterSound)
      .Field("buttonSound", &AudioController::buttonSound)
      .Field("panelSound", &AudioController::panelSound)
      .Field("audioSources", &AudioController::audioSources)
      .Method("PlayBloodSound", &AudioController::PlayBloodSound)
      .Method("PlayButtonSound", &AudioController::PlayButtonSound)
      .Method("PlayPanelSound", &AudioController::PlayPanelSound);
}

}  // namespace game
