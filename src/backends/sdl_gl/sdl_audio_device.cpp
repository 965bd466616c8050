#include "sdl_gl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/content/bounded_read.h"
#include "platform/core/log.h"
#include "sdl_gl/wav_decode.h"

namespace backends {

SdlAudioDevice::SdlAudioDevice(const std::filesystem::path& assetsDir) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
    platform::Warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "sounds", ec)) {
    if (entry.path().extension() != ".wav") continue;
    platform::BoundedRead read = platform::ReadAssetFile(entry.path(), kMaxSoundFileBytes);
    std::string error = platform::AssetReadProblem(read.status, kMaxSoundFileBytes);
    Mix_Chunk* chunk = error.empty() ? DecodeWav(read.text, error) : nullptr;
    if (!chunk) {
      platform::Warning("sound " + entry.path().string() + ": " + error);
      continue;
    }
    chunks_.emplace_back("sounds/" + entry.path().filename().string(), chunk);
  }
  std::sort(chunks_.begin(), chunks_.end());
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* SdlAudioDevice::Find(const std::string& file) {
  auto it = std::lower_bound(chunks_.begin(), chunks_.end(), file,
                             [](const auto& entry, const std::string& f) { return entry.first < f; });
  return it != chunks_.end() && it->first == file ? it->second : nullptr;
}

void SdlAudioDevice::PlayOneShot(const platform::AudioClip& clip, float volume) {
  if (!open_) return;
  auto* chunk = static_cast<Mix_Chunk*>(Find(clip.file));
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;  // all channels busy: this one is dropped rather than cutting another off
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace backends
