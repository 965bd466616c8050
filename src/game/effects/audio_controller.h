#pragma once
// Plays one-shot sounds on the audio sources of its own object: the game's sounds that no other
// behaviour owns (the racers' jumps, landings and shattering blocks, buttons, panels).

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"

namespace game {

class AudioController : public platform::Behaviour {
 public:
  void OnFirstFrame() override;
  /// Plays bloodSound once at full volume on the first audio source, over whatever it is playing.
  void PlayBloodSound();
  /// Plays clip once at volumeScale on the first audio source; nothing for a null clip.
  void Play(const platform::AudioClip* clip, float volumeScale);
  /// A jump button or a panel's button was pressed.
  void PlayButtonSound();
  /// A panel came up.
  void PlayPanelSound();

  static void Reflect(platform::TypeBuilder<AudioController>& t);

  static constexpr float kButtonVolume = 0.6f;
  static constexpr float kPanelVolume = 0.8f;

  const platform::AudioClip* bloodSound = nullptr;
  const platform::AudioClip* jumpSound = nullptr;
  const platform::AudioClip* landSound = nullptr;
  const platform::AudioClip* shatterSound = nullptr;
  const platform::AudioClip* buttonSound = nullptr;
  const platform::AudioClip* panelSound = nullptr;

 private:
  std::vector<platform::Ref<platform::AudioSource>> audioSources;
};

}  // namespace game
