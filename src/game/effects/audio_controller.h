#pragma once
// Plays one-shot sounds on the audio sources of its own object: the game's sounds that no other
// behaviour owns (the racers' jumps, landings and shattering blocks, buttons, panels). It also keeps
// the sound on or off: the settings store's "sound" (1 on, the default; 0 off), switched by the M key
// and by a small speaker button it puts under the top bar of the GameController beside it.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"

namespace game {

class SoundToggle;

class AudioController : public platform::Behaviour {
 public:
  static constexpr const char* kSoundKey = "sound";

  void OnFirstFrame() override;
  /// The M key switches the sound.
  void OnFrame() override;
  /// Sound on to off or back; kept in the store at once.
  void ToggleSound();
  bool soundOn() const { return soundOn_; }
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
  void AddSoundButton();
  void ApplySound();
  platform::Ref<SoundToggle> soundButton_;
  bool soundOn_ = true;
};

}  // namespace game
