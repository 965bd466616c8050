#pragma once
// Plays one-shot sounds on the audio sources of its own object.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_registry.h"
#include "platform/scene/behaviour.h"

namespace game {

class AudioController : public platform::Behaviour {
 public:
  void OnFirstFrame() override;
  /// Plays bloodSound once at full volume on the first audio source, over whatever it is playing.
  void PlayBloodSound();

  static void Reflect(platform::TypeBuilder<AudioController>& t);

  const platform::AudioClip* bloodSound = nullptr;

 private:
  std::vector<platform::Ref<platform::AudioSource>> audioSources;
};

}  // namespace game
