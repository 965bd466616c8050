/*
 * Checks that sounds play through the first audio source beside the controller, and that the sound
 * switch mutes the device and outlives a restart. Each test builds a small scene, runs a frame,
 * calls a method or presses the button, then reads back what the headless device recorded. The
 * second fixture adds the canvas, top bar and game controller that the speaker button depends on.
 */
#include "effects/audio_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "flow/game_controller.h"
#include "headless/headless_audio_device.h"
#include "platform/audio/audio_device.h"
#include "platform/content/type_registry.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

class AudioControllerTest : public testing_support::SceneFixture {
 protected:
  AudioControllerTest() { blood_.file = "sounds/blood.wav"; }
  // Counts by file name, so other clips don't disturb it. The device is looked up on each call, so
  // no reference is held across RestartHost. The cast is unchecked and needs the host to run on
  // the headless device.
  int BloodPlays() {
    return static_cast<backends::HeadlessAudioDevice&>(host().audio()).PlayCount(blood_.file);
  }

  platform::AudioClip blood_;
};

TEST_F(AudioControllerTest, PlayBloodSoundPlaysOnceOnTheFirstSource) {
  platform::SceneObject& game = Make("Game");
  auto& first = game.Add<platform::AudioSource>();
  // With a second source present, playing on every source would count 2 instead of 1.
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
  // The clip is set, so the missing source is the only reason for silence.
  audio.bloodSound = &blood_;
  RunFrames(1);
  audio.PlayBloodSound();
  EXPECT_EQ(BloodPlays(), 0);
}

// Scene bindings name these by method: a button and a panel each play their own clip, the click quieter.
TEST_F(AudioControllerTest, TheBoundSoundsPlayTheirOwnClipAtTheirOwnVolume) {
  platform::SceneObject& game = Make("Game");
  // A volume other than 1 makes a forgotten source factor show up in the expected products.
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
    // Looked up by name, as a scene binding would be, so an unregistered method fails here too.
    const platform::MethodInfo* method =
        platform::TypeRegistry::Get().Find("AudioController")->FindMethod(c.method);
    ASSERT_NE(method, nullptr);
    method->invoke(&audio, platform::Arg{});
    // Recent(0) is the newest play, so it must be read before the next case plays its own.
    ASSERT_NE(device.plays().Recent(0), nullptr);
    EXPECT_EQ(device.plays().Recent(0)->nameView(), c.clip->file);
    EXPECT_FLOAT_EQ(device.plays().Recent(0)->value, c.volume) << "the source's volume times the sound's";
  }
  EXPECT_LT(AudioController::kButtonVolume, AudioController::kPanelVolume);

  audio.panelSound = nullptr;
  // The two cases above have already played, so the total is compared with itself, not with zero.
  const size_t before = device.totalPlays();
  audio.PlayPanelSound();
  EXPECT_EQ(device.totalPlays(), before) << "no clip, no sound";
}

// The game's scene as far as the sound switch needs it: a top bar on a canvas, the GameController that
// names it, and the AudioController beside it.
class SoundSwitchTest : public AudioControllerTest {
 protected:
  AudioController& MakeGame() {
    platform::SceneObject& canvas = Make("Canvas");
    canvas.Add<platform::Canvas>();
    canvas.Add<platform::UiRect>().size = {720, 1280};
    platform::SceneObject& bar = Make("TopBar", &canvas);
    auto& rect = bar.Add<platform::UiRect>();
    // Hung from the middle of the top edge, with its centre 70 below it and 140 high, the bar
    // covers y 1140 to 1280 and the full width of 720.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.anchoredPosition = {0, -70};
    rect.size = {720, 140};
    platform::SceneObject& game = Make("Game");
    game.Add<GameController>().topBar = &bar;
    game.Add<platform::AudioSource>();
    AudioController& audio = game.Add<AudioController>();
    audio.bloodSound = &blood_;
    // The fixture makes no button itself; it can be found only once this frame has run.
    RunFrames(1);
    return audio;
  }
  platform::SceneObject* Button() { return scene().Find("Canvas/TopBar/SoundButton"); }
  // Relies on the label being the button's first child.
  const std::string& Note() { return Button()->child(0)->Get<platform::TextLabel>()->text(); }
  // Aims at the button's computed centre, so moving the button doesn't break the tests that press
  // it. A frame follows both the press and the release, so the switch has taken effect on return.
  void PressTheButton() {
    const platform::Vec2 at = Button()->Get<platform::UiRect>()->ComputeScreenRect().center();
    Press(at);
    RunFrames(1);
    Release(at);
    RunFrames(1);
  }
};

TEST_F(SoundSwitchTest, TheSpeakerButtonSitsUnderTheTopBarsRightEndInsideTheView) {
  MakeGame();
  ASSERT_NE(Button(), nullptr);
  const platform::ScreenRect r = Button()->Get<platform::UiRect>()->ComputeScreenRect();
  // The right edge is at 660 and the top at 1084; 84 wide, the button starts at x 576.
  EXPECT_FLOAT_EQ(r.max.x, 720 - 60);
  EXPECT_FLOAT_EQ(r.max.y, 1280 - 140 - 56) << "below the bar, clear of the coin count";
  EXPECT_FLOAT_EQ(r.size().x, 84);
  EXPECT_EQ(Note(), "\u266A");
}

TEST_F(SoundSwitchTest, APressSwitchesTheSoundOffAndOnAndTheStoreKeepsItAcrossRuns) {
  AudioController& audio = MakeGame();
  EXPECT_TRUE(audio.soundOn()) << "on by default";
  EXPECT_FALSE(host().audio().muted());
  PressTheButton();
  // A press that got past the button would have started the level.
  EXPECT_EQ(GameController::instance()->gameState, GAME_STATE::LEVEL_START) << "the press was the button's";
  EXPECT_FALSE(audio.soundOn());
  EXPECT_TRUE(host().audio().muted());
  // The fallback is the opposite of the expected value, here and in the later check, so a key that
  // was never stored fails.
  EXPECT_EQ(host().store().GetInt("sound", 1), 0);
  EXPECT_EQ(Note(), "\u266A\u00D7");
  audio.PlayBloodSound();
  EXPECT_EQ(BloodPlays(), 0) << "nothing is heard while off";

  RestartHost();
  // The scene is built anew, so the off state can only have come from the store.
  AudioController& again = MakeGame();
  EXPECT_FALSE(again.soundOn()) << "the next run starts silent";
  EXPECT_TRUE(host().audio().muted());
  PressTheButton();
  EXPECT_TRUE(again.soundOn());
  EXPECT_FALSE(host().audio().muted());
  EXPECT_EQ(host().store().GetInt("sound", 0), 1);
  again.PlayBloodSound();
  EXPECT_EQ(BloodPlays(), 1);
}

// There is no button to press here, so the switch is called directly.
TEST_F(SoundSwitchTest, WithoutATopBarThereIsNoButtonButTheSwitchWorks) {
  AudioController& audio = Make("Game").Add<AudioController>();
  RunFrames(1);
  EXPECT_EQ(scene().Find("SoundButton"), nullptr);
  audio.ToggleSound();
  EXPECT_TRUE(host().audio().muted());
}

}  // namespace
}  // namespace game
