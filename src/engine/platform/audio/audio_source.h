#pragma once
// Plays sounds from its object through the host's audio device.

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class AudioSource : public Component {
 public:
  float volume = 1;
  const AudioClip* clip = nullptr;
  bool playOnCreate = false;

  /// Plays a clip once at volume * volumeScale without stopping what this source plays. Does nothing
  /// for a null clip, a disabled source or when no host runs.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
  /// Plays `clip` from its start.
  void Play();
  /// Forgets the clip that Play started (the device finishes what it mixes).
  void Stop() { playing_ = false; }
  /// Whether Play was called less than the clip's length ago and Stop has not been called since.
  bool isPlaying() const;

  void OnCreate() override;
  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace platform
