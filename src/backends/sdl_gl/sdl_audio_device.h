#pragma once
// Plays one-shots through SDL2_mixer. Every WAV under assets/sounds/ is read (regular files under a size
// limit) and decoded from memory when the device opens,
// so a play only hands a decoded clip to a free mixer channel: it never reads a file or waits. When
// every channel is busy the new sound is dropped. Without an audio device the game runs silent.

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

  /// Opens the default audio device and decodes the sounds; silent (one warning) if it cannot.
  explicit SdlAudioDevice(const std::filesystem::path& assetsDir);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  void PlayOneShot(const platform::AudioClip& clip, float volume) override;
  bool open() const { return open_; }
  /// Decoded clips, by file under assets/ ("sounds/coin.wav").
  size_t clipCount() const { return chunks_.size(); }

 private:
  void* Find(const std::string& file);

  std::vector<std::pair<std::string, void*>> chunks_;  // sorted by file; the value is a Mix_Chunk
  bool open_ = false;
};

}  // namespace backends
