#pragma once
// Plays one-shots through the page's Web Audio. The WAVs under assets/sounds/ are handed to the page
// when the device opens; it decodes them once the first touch has unlocked the browser's audio, so a
// play never reads a file or waits. At most kChannels sounds play at once: a new one beyond that is
// dropped, and so is one played before the unlock or while the tab is hidden. The music and ambient
// beds loop under the effects at the desktop's volumes; muted, nothing is heard.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"

namespace backends {

class WebAudioDevice final : public platform::AudioDevice {
 public:
  static constexpr int kChannels = 16;

  explicit WebAudioDevice(const std::filesystem::path& assetsDir);
  WebAudioDevice(const WebAudioDevice&) = delete;
  WebAudioDevice& operator=(const WebAudioDevice&) = delete;

  void PlayOneShot(const platform::AudioClip& clip, float volume) override;
  void SetMuted(bool muted) override;
  size_t clipCount() const { return files_.size(); }

 private:
  std::vector<std::string> files_;  // sorted, by file under assets/ ("sounds/coin.wav"); the page's index
};

}  // namespace backends
