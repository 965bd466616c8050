#pragma once
// Plays nothing; records each one-shot (count per clip, the last few in a ring, the volume as the
// entry's value) so tests can check that a sound was played. A clip is counted under its file and,
// when it was loaded as an asset, its asset name too. Recording never allocates.

#include <string_view>

#include "platform/anim/name_log.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace backends {

class HeadlessAudioDevice : public platform::AudioDevice {
 public:
  /// Records the play (not while muted); nothing is heard.
  void PlayOneShot(const platform::AudioClip& clip, float volume) override;
  /// Plays of clips with this file ("sounds/coin.wav") or asset name ("sounds/coin").
  int PlayCount(std::string_view clipName) const {
    return plays_.Count(0, clipName) + byAsset_.Count(0, clipName);
  }
  /// Every play so far.
  size_t totalPlays() const { return plays_.total(); }
  /// The plays by file, most recent first through Recent(i); the entry's value is the volume.
  const platform::NameLog& plays() const { return plays_; }
  void Clear() {
    plays_.Clear();
    byAsset_.Clear();
  }

 private:
  platform::NameLog plays_;    // by file
  platform::NameLog byAsset_;  // by asset name, for clips that have one other than their file
};

}  // namespace backends
