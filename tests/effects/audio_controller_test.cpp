#include "effects/audio_controller.h"

#include <gtest/gtest.h>

#include "backends/headless/headless_audio_device.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

class AudioControllerTest : public testing_support::SceneFixture {
 protected:
  AudioControllerTest() { blood_.file = "sounds/blood.wav"; }
  int BloodPlays() {
    return static_cast<backends::HeadlessAudioDevice&>(host().audio()).PlayCount(blood_.file);
  }

  platform::AudioClip blood_;
};

TEST_F(AudioControllerTest, PlayBloodSoundPlaysOnceOnTheFirstSource) {
  platform::SceneObject& game = Make("Game");
  auto& first = game.Add<platform::AudioSource>();
  game.Add<platform::AudioSource>();
  AudioController& audio = game.Add<AudioController>();
  audio.bloodSound = &blood_;
  RunFrames(1);

  audio.PlayBloodSound();
  EXPECT_EQ(BloodPlays(), 1);

  first.SetEnabled(false);  // a disabled first source plays nothing; the second is not used instead
  audio.PlayBloodSound();
  EXPECT_EQ(BloodPlays(), 1);
}

TEST_F(AudioControllerTest, PlayBloodSoundWithoutASourcePlaysNothing) {
  AudioController& audio = Make("Game").Add<AudioController>();
  audio.bloodSound = &blood_;
  RunFrames(1);
  audio.PlayBloodSound();
  EXPECT_EQ(BloodPlays(), 0);
}

}  // namespace
}  // namespace game
