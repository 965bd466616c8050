#include "web/web_audio_device.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/audio/audio_clip.h"

namespace backends {

WebAudioDevice::WebAudioDevice(const std::filesystem::path& assetsDir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "sounds", ec))
    if (entry.path().extension() == ".wav") files_.push_back("sounds/" + entry.path().filename().string());
  std::sort(files_.begin(), files_.end());
  for (size_t i = 0; i < files_.size(); ++i) {
    const std::string path = (assetsDir / files_[i]).string();
    EM_ASM({ if (Module.hopraceAudio) Module.hopraceAudio.add($0, UTF8ToString($1)); }, static_cast<int>(i),
           path.c_str());
  }
  EM_ASM({ if (Module.hopraceAudio) Module.hopraceAudio.channels = $0; }, kChannels);
}

void WebAudioDevice::PlayOneShot(const platform::AudioClip& clip, float volume) {
  auto it = std::lower_bound(files_.begin(), files_.end(), clip.file);
  if (it == files_.end() || *it != clip.file) return;
  EM_ASM({ if (Module.hopraceAudio) Module.hopraceAudio.play($0, $1); }, static_cast<int>(it - files_.begin()),
         std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace backends
