/*
 * Sounds are known to the page by their index in files_, a sorted list filled once by the
 * constructor. It hands over each path with its index, then the channel limit and the looping
 * beds; PlayOneShot later sends just an index and a volume. Calls into the page do nothing when
 * Module.hopraceAudio is absent.
 */
#include "web/web_audio_device.h"

#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "sdl_gl/sdl_audio_device.h"

namespace backends {

WebAudioDevice::WebAudioDevice(const std::filesystem::path& assetsDir) {
  std::error_code ec;
  // With ec passed, a folder that cannot be opened gives an empty range instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "sounds", ec))
    if (entry.path().extension() == ".wav") files_.push_back("sounds/" + entry.path().filename().string());
  // Directory order is unspecified, and PlayOneShot's binary search needs sorted names. Sort
  // before the loop, since positions become the page's indices.
  std::sort(files_.begin(), files_.end());
  for (size_t i = 0; i < files_.size(); ++i) {
    const std::string path = (assetsDir / files_[i]).string();
    EM_ASM(
        {
          if (Module.hopraceAudio) Module.hopraceAudio.add($0, UTF8ToString($1));
        },
        static_cast<int>(i), path.c_str());
  }
  EM_ASM(
      {
        if (Module.hopraceAudio) Module.hopraceAudio.channels = $0;
      },
      kChannels);
  // The first file of each kind, by name, as on the desktop; neither is required.
  constexpr std::string_view kLoops[] = {"sounds/music", "sounds/ambient"};
  constexpr float kVolumes[] = {SdlAudioDevice::kMusicVolume, SdlAudioDevice::kAmbientVolume};
  for (size_t kind = 0; kind < std::size(kLoops); ++kind) {
    auto it = std::find_if(files_.begin(), files_.end(),
                           [&](const std::string& f) { return f.starts_with(kLoops[kind]); });
    if (it == files_.end()) continue;
    EM_ASM(
        {
          if (Module.hopraceAudio) Module.hopraceAudio.loop($0, $1);
        },
        static_cast<int>(it - files_.begin()), kVolumes[kind]);
  }
}

void WebAudioDevice::SetMuted(bool muted) {
  AudioDevice::SetMuted(muted);
  EM_ASM(
      {
        if (Module.hopraceAudio) Module.hopraceAudio.mute($0 != 0);
      },
      muted ? 1 : 0);
}

void WebAudioDevice::PlayOneShot(const platform::AudioClip& clip, float volume) {
  if (muted_) return;
  auto it = std::lower_bound(files_.begin(), files_.end(), clip.file);
  // lower_bound gives the first name not less than clip.file, so an unknown name needs the
  // equality check.
  if (it == files_.end() || *it != clip.file) return;
  EM_ASM(
      {
        if (Module.hopraceAudio) Module.hopraceAudio.play($0, $1);
      },
      static_cast<int>(it - files_.begin()), std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace backends
