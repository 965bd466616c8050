// The mixer device decodes every shipped sound up front, and a burst of one-shots never blocks or
// fails: extra sounds beyond the channels are dropped, unknown clips are ignored.
#include "sdl_gl/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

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

TEST(SdlAudioDeviceTest, WithoutSoundsTheDeviceStillOpensAndPlaysNothing) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  backends::SdlAudioDevice device("/nonexistent");
  if (!device.open()) GTEST_SKIP() << "no audio driver";
  EXPECT_EQ(device.clipCount(), 0u);
  platform::AudioClip coin;
  coin.file = "sounds/coin.wav";
  device.PlayOneShot(coin, 1);
}

}  // namespace
}  // namespace sdl_gl_test
