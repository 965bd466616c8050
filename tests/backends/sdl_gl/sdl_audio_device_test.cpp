// The mixer device decodes every shipped sound up front, and a burst of one-shots never blocks or
// fails: extra sounds beyond the channels are dropped, unknown clips are ignored.
#include "sdl_gl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace sdl_gl_test {
namespace {

TEST(SdlAudioDeviceTest, DecodesTheSoundsAndPlaysBurstsWithoutWaiting) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  backends::SdlAudioDevice device(HOPRACE_SOURCE_ASSETS);
  if (!device.open()) GTEST_SKIP() << "no audio driver, not even SDL's dummy one";
  // Every clip asset has its sound: a clip whose file is missing plays as silence, not as an error.
  size_t clipAssets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(HOPRACE_SOURCE_ASSETS "/sounds"))
    clipAssets += entry.path().extension() == ".json";
  EXPECT_GT(clipAssets, 0u);
  EXPECT_EQ(device.clipCount(), clipAssets);
  platform::AudioClip coin, unknown;
  coin.file = "sounds/coin.wav";
  unknown.file = "sounds/none.wav";
  // More one-shots than channels: the extra ones are dropped, never waited for.
  for (int i = 0; i < 3 * backends::SdlAudioDevice::kChannels; ++i) device.PlayOneShot(coin, 0.8f);
  device.PlayOneShot(unknown, 1);
  device.PlayOneShot(coin, 7);  // out of range: clamped, not an error
}

// No sound device is one line of our own, with the library's reason in it, and nothing of the
// library's on the terminal (without a sound card ALSA's library writes to stderr); the game plays on
// in silence.
TEST(SdlAudioDeviceTest, WithoutADeviceTheGameSaysSoInOneLineAndPlaysSilently) {
  for (const char* driver : {"no-such-driver", "alsa"}) {
    SCOPED_TRACE(driver);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    testing::internal::CaptureStderr();
    backends::SdlAudioDevice device(HOPRACE_SOURCE_ASSETS);
    const std::string err = testing::internal::GetCapturedStderr();
    if (device.open()) continue;  // a machine with a sound card
    EXPECT_EQ(err.rfind("warning: no audio device, playing without sound (", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    platform::AudioClip coin;
    coin.file = "sounds/coin.wav";
    device.PlayOneShot(coin, 1);
  }
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

TEST(SdlAudioDeviceTest, WithoutSoundsTheDeviceStillOpensAndPlaysNothing) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  backends::SdlAudioDevice device("/nonexistent");
  if (!device.open()) GTEST_SKIP() << "no audio driver";
  EXPECT_EQ(device.clipCount(), 0u);
  platform::AudioClip coin;
  coin.file = "sounds/coin.wav";
  device.PlayOneShot(coin, 1);
}

TEST(SdlAudioDeviceTest, MusicAndAmbientBedLoopWhenPresentAndPauseWhileMuted) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "loops";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sounds");
  for (const char* name : {"music_race.wav", "music_zzz.wav", "ambient_wind.wav", "coin.wav"})
    std::filesystem::copy_file(HOPRACE_SOURCE_ASSETS "/sounds/coin.wav", dir / "sounds" / name);
  {
    backends::SdlAudioDevice device(dir);
    if (!device.open()) GTEST_SKIP() << "no audio driver";
    EXPECT_EQ(device.music(), "sounds/music_race.wav") << "the first by name";
    EXPECT_EQ(device.ambient(), "sounds/ambient_wind.wav");
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Playing(1), 1);
    platform::AudioClip coin;
    coin.file = "sounds/coin.wav";
    device.SetMuted(true);
    EXPECT_TRUE(device.muted());
    EXPECT_EQ(Mix_Paused(0), 1);
    EXPECT_EQ(Mix_Paused(1), 1);
    device.PlayOneShot(coin, 1);
    EXPECT_EQ(Mix_Playing(-1) - Mix_Paused(-1), 0) << "no one-shot while muted";
    device.SetMuted(false);
    EXPECT_EQ(Mix_Paused(0), 0);
    device.PlayOneShot(coin, 1);
    EXPECT_GE(Mix_Playing(-1), 3) << "the beds and the coin";
  }
  backends::SdlAudioDevice none("/nonexistent");
  if (none.open()) {
    EXPECT_EQ(none.music(), "") << "no music file, no loop and no error";
  }
}

}  // namespace
}  // namespace sdl_gl_test
