#pragma once
// Plays one-shots through SDL2_mixer. Every WAV under assets/sounds/ is read (regular files under a size
// limit) and decoded from memory when the device opens,
// so a play only hands a decoded clip to a free mixer channel: it never reads a file or waits. When
// every channel is busy the new sound is dropped. A music track (sounds/music*.wav) and an ambient bed
// (sounds/ambient*.wav), when present, loop on two reserved channels under the effects. Without an
// audio device the game runs silent and says so in one line.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_device.h"

namespace backends {

class SdlAudioDevice final : public platform::AudioDevice {
 public:
  static constexpr int kChannels = 16;
  /// A sound file larger than this is left out (ours are a few dozen kilobytes).
  static constexpr size_t kMaxSoundFileBytes = 4 << 20;
  /// Volumes of the two looping beds, under the effects' (which play at up to 1).
  static constexpr float kMusicVolume = 0.35f;
  static constexpr float kAmbientVolume = 0.2f;

  /// Opens the default audio device and decodes the sounds; silent (one warning) if it cannot.
  explicit SdlAudioDevice(const std::filesystem::path& assetsDir);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void PlayOneShot(const platform::AudioClip& clip, float volume) override;
  void SetMuted(bool muted) override;
  bool open() const { return open_; }
  /// Files looping as music and ambient bed ("" for none).
  const std::string& music() const { return loops_[0]; }
  const std::string& ambient() const { return loops_[1]; }
  /// Decoded clips, by file under assets/ ("sounds/coin.wav").
  size_t clipCount() const { return chunks_.size(); }

 private:
  void* Find(const std::string& file);
  void StartLoops();

  std::vector<std::pair<std::string, void*>> chunks_;  // sorted by file; the value is a Mix_Chunk
  std::string loops_[2];
  bool open_ = false;
};

}  // namespace backends
