/*
 * Checks that the headless renderer counts the frames it is given, and that the headless audio
 * device logs plays that can be counted by clip and read back.
 */
#include "headless/headless_backends.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace backends {
namespace {

TEST(HeadlessBackendsTest, RendererCountsFramesAndAudioRecordsPlaysByClipName) {
  auto renderer = MakeHeadlessRenderer();
  platform::Scene scene;
  renderer->Render(scene);
  renderer->Render(scene);
  EXPECT_EQ(renderer->frames(), 2);

  auto audio = MakeHeadlessAudioDevice();
  platform::AudioClip jump, splash;
  jump.set_assetName("sounds/jump");
  jump.file = "sounds/jump.wav";
  splash.file = "sounds/splash.wav";  // made in code: no asset name
  platform::AudioDevice& device = *audio;
  device.PlayOneShot(jump, 1);
  device.PlayOneShot(splash, 0.3f);
  device.PlayOneShot(jump, 0.7f);
  EXPECT_EQ(audio->PlayCount("sounds/jump"), 2);
  // The same two plays are found by file as well as by asset name.
  EXPECT_EQ(audio->PlayCount("sounds/jump.wav"), 2);
  EXPECT_EQ(audio->PlayCount("sounds/splash.wav"), 1);
  EXPECT_EQ(audio->PlayCount("sounds/coin"), 0);
  EXPECT_EQ(audio->totalPlays(), 3u);
  // Index 0 is the latest play, here the jump at 0.7.
  EXPECT_EQ(audio->plays().Recent(0)->value, 0.7f);
}

}  // namespace
}  // namespace backends
