/*
 * Opens the mixer, decodes the sound files into a table of chunks sorted by name, and plays them
 * on numbered channels. The constructor fills and sorts chunks_ before StartLoops walks it, and
 * the binary search in Find relies on the same order. open_ is set only once the device has
 * opened; without it PlayOneShot, SetMuted and the destructor make no mixer calls.
 */
#include "sdl_gl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_clip.h"
#include "platform/content/bounded_read.h"
#include "platform/core/log.h"
#include "sdl_gl/wav_decode.h"

namespace backends {
namespace {

constexpr int kReservedChannels = 2;  // 0: music, 1: ambient bed

// The sound library's own probing writes many lines to standard error on a machine without a sound
// card; while the device opens they go nowhere, and the one line that matters is ours.
class QuietStderr {
 public:
  QuietStderr() {
    // Anything still buffered goes out to the real stream first, or it would be lost in /dev/null.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // Flushed before the descriptor is restored, so that text buffered during the open does not
    // surface afterwards.
    std::fflush(stderr);
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

int MixerVolume(float volume) {
  // MIX_MAX_VOLUME is 128, so the music's 0.35 gives 44.8, rounded to 45.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(const std::filesystem::path& assetsDir) {
  bool opened = false;
  std::string why;
  {
    QuietStderr quiet;
    opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
             Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 512) == 0;
    if (!opened) why = SDL_GetError();
  }
  if (!opened) {
    platform::Warning("no audio device, playing without sound (" + why + ")");
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  // Keeps channels 0 and 1 out of the pool that a play on channel -1 draws from, leaving 14 of the
  // 16 for one-shots.
  Mix_ReserveChannels(kReservedChannels);
  std::error_code ec;
  // With an error code passed in, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(assetsDir / "sounds", ec)) {
    if (entry.path().extension() != ".wav") continue;
    platform::BoundedRead read = platform::ReadAssetFile(entry.path(), kMaxSoundFileBytes);
    std::string error = platform::AssetReadProblem(read.status, kMaxSoundFileBytes);
    // A read problem leaves chunk null, so failed reads and failed decodes share the warning
    // below.
    Mix_Chunk* chunk = error.empty() ? DecodeWav(read.text, error) : nullptr;
    if (!chunk) {
      platform::Warning("sound " + entry.path().string() + ": " + error);
      continue;
    }
    chunks_.emplace_back("sounds/" + entry.path().filename().string(), chunk);
  }
  std::sort(chunks_.begin(), chunks_.end());
  StartLoops();
}

// The first file of each kind, by name; neither is required.
void SdlAudioDevice::StartLoops() {
  constexpr std::string_view kPrefixes[] = {"sounds/music", "sounds/ambient"};
  constexpr float kVolumes[] = {kMusicVolume, kAmbientVolume};
  for (int channel = 0; channel < kReservedChannels; ++channel) {
    for (const auto& [file, chunk] : chunks_) {
      if (!file.starts_with(kPrefixes[channel])) continue;
      // A failed play returns -1, and loops_ then stays empty, which SetMuted takes as nothing to
      // pause or resume.
      if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(chunk), -1) == channel) {
        Mix_Volume(channel, MixerVolume(kVolumes[channel]));
        loops_[channel] = file;
      }
      break;
    }
  }
}

void SdlAudioDevice::SetMuted(bool muted) {
  AudioDevice::SetMuted(muted);
  if (!open_) return;
  for (int channel = 0; channel < kReservedChannels; ++channel) {
    if (loops_[channel].empty()) continue;
    if (muted) {
      Mix_Pause(channel);
    } else {
      Mix_Resume(channel);
    }
  }
  if (!muted) return;
  // One-shots are cut off for good, whereas the paused loops carry on from the same place after
  // unmuting.
  for (int channel = kReservedChannels; channel < kChannels; ++channel) Mix_HaltChannel(channel);
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!open_) return;
  // Playback on every channel stops before the chunks it may be reading are freed.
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
  if (!open_ || muted_) return;
  auto* chunk = static_cast<Mix_Chunk*>(Find(clip.file));
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, chunk, 0);
  if (channel < 0) return;  // all channels busy: this one is dropped rather than cutting another off
  // A channel keeps the volume of its previous sound, so it is set on each play, once the mixer
  // has picked the channel.
  Mix_Volume(channel, MixerVolume(volume));
}

}  // namespace backends
