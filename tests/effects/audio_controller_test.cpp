#include "effects/audio_controller.h"

#include <gtest/gtest.h>

#include "headless/headless_audio_device.h"
#include "platform/content/type_registry.h"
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

// Scene bindings name these by method: a button and a panel each play their own clip, the click quieter.
TEST_F(AudioControllerTest, TheBoundSoundsPlayTheirOwnClipAtTheirOwnVolume) {
  platform::SceneObject& game = Make("Game");
  game.Add<platform::AudioSource>().volume = 0.5f;
  AudioController& audio = game.Add<AudioController>();
  platform::AudioClip button, panel;
  button.file = "sounds/button.wav";
  panel.file = "sounds/panel.wav";
  audio.buttonSound = &button;
  audio.panelSound = &panel;
  RunFrames(1);
  auto& device = static_cast<backends::HeadlessAudioDevice&>(host().audio());
  struct Case {
    const char* method;
    const platform::AudioClip* clip;
    float volume;
  };
  for (const Case& c : {Case{"PlayButtonSound", &button, 0.5f * AudioController::kButtonVolume},
                        Case{"PlayPanelSound", &panel, 0.5f * AudioController::kPanelVolume}}) {
    SCOPED_TRACE(c.method);
    const platform::MethodInfo* method =
        platform::TypeRegistry::Get().Find("AudioController")->FindMethod(c.method);
    ASSERT_NE(method, nullptr);
    method->invoke(&audio, platform::Arg{});
    ASSERT_NE(device.plays().Recent(0), nullptr);
    EXPECT_EQ(device.plays().Recent(0)->nameView(), c.clip->file);
    EXPECT_FLOAT_EQ(device.plays().Recent(0)->value, c.volume) << "the source's volume times the sound's";
  }
  EXPECT_LT(AudioController::kButtonVolume, AudioController::kPanelVolume);

  audio.panelSound = nullptr;
  const size_t before = device.totalPlays();
  audio.PlayPanelSound();
  EXPECT_EQ(device.totalPlays(), before) << "no clip, no sound";
}

}  // namespace
}  // namespace game
