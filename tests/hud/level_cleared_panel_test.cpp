/*
 * Checks the texts, pictures and sounds of the cleared panel and of the motivation text, and the
 * delayed event that can trigger that text. PanelTest calls the panel's methods directly;
 * MotivationTest wires a controller to a hidden label and runs one frame before using it. Results
 * are read from labels and sprites, or from the logs of the headless audio device and the
 * animator. The two classes draw differently: the panel can pick any entry of its list, the
 * controller leaves out the last of several.
 */
#include "hud/level_cleared_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "headless/headless_audio_device.h"
#include "hud/motivation_text_controller.h"
#include "hud/shown_events.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_registry.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "support/scene_fixture.h"

namespace {

class PanelTest : public testing_support::SceneFixture {
 protected:
  // Adds no audio source and runs no frame, so a test that plays sounds has to do both itself.
  game::LevelClearedPanel& Panel() {
    platform::SceneObject& root = Make("LevelClearedPanel");
    auto& panel = root.Add<game::LevelClearedPanel>();
    panel.coinText = &Make("CoinText", &root).Add<platform::TextLabel>();
    panel.coinWonText = &Make("CoinWonText", &root).Add<platform::TextLabel>();
    panel.emoji = &Make("Emoji", &root).Add<platform::UiImage>();
    panel.motivationText = &Make("MotivationText", &root).Add<platform::TextLabel>();
    return panel;
  }
  backends::HeadlessAudioDevice& audio() {
    return static_cast<backends::HeadlessAudioDevice&>(host().audio());
  }
};

TEST_F(PanelTest, SetCoinsShowsTheOldTotalAndTheRewardAfterTheSpriteTag) {
  game::LevelClearedPanel& panel = Panel();
  panel.SetCoins(120, 25);
  EXPECT_EQ(panel.prevCoins, 120);
  EXPECT_EQ(panel.currLevelCoins, 25);
  EXPECT_EQ(panel.coinText->text(), "120");
  EXPECT_EQ(panel.coinWonText->text(), "<sprite=0> 25+");
}

TEST_F(PanelTest, PicksDrawFromTheWholeListAndASingleEntryIsAlwaysShown) {
  game::LevelClearedPanel& panel = Panel();
  panel.emojis = {"only"};
  for (int i = 0; i < 5; ++i) {
    panel.PickRandomEmoji();
    EXPECT_EQ(panel.emoji->sprite, "only");
  }
  panel.motivationTexts = {"A", "B", "C"};
  std::set<std::string> seen;
  // With even odds, 200 draws from three texts practically cannot miss one, so a text absent from
  // the set is one that cannot be drawn.
  for (int i = 0; i < 200; ++i) {
    panel.PickMotivationText();
    seen.insert(panel.motivationText->text());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"})) << "the last entry too";
  panel.emojis.clear();
  panel.PickRandomEmoji();  // a list left empty by content picks nothing
  EXPECT_EQ(panel.emoji->sprite, "only");
}

TEST_F(PanelTest, PanelSoundsPlayOnceAtFullVolumeOnThePanelsOwnSource) {
  game::LevelClearedPanel& panel = Panel();
  panel.object().Add<platform::AudioSource>();
  platform::AudioClip spread, collect;
  spread.file = "sounds/spread.wav";
  collect.file = "sounds/collect.wav";
  panel.coinSpreadSound = &spread;
  panel.coinCollectSound = &collect;
  RunFrames(1);
  panel.PlayCoinSpreadSound();
  EXPECT_EQ(audio().plays().Recent(0)->value, 1.0f);
  panel.PlayCoinCollectSound();
  panel.PlayCoinCollectSound();
  EXPECT_EQ(audio().PlayCount(spread.file), 1);
  EXPECT_EQ(audio().PlayCount(collect.file), 2);
}

// Methods are looked up by name at run time, so a renamed or unregistered one would still compile;
// this lookup catches it.
TEST_F(PanelTest, PanelEntryPointsAreBindableByName) {
  const platform::TypeInfo* type = platform::TypeRegistry::Get().Find<game::LevelClearedPanel>();
  ASSERT_NE(type, nullptr);
  for (const char* method : {"PickRandomEmoji", "PickMotivationText"})
    EXPECT_NE(type->FindMethod(method), nullptr);
}

class MotivationTest : public testing_support::SceneFixture {
 protected:
  // The label starts inactive, so finding it active later proves that Show turned it on. Call this
  // once per test: a second call would point text_ and animator_ at a new label.
  game::MotivationTextController& Controller(std::vector<std::string> texts) {
    platform::SceneObject& label = Make("MotivationText");
    label.SetActive(false);
    text_ = &label.Add<platform::TextLabel>();
    animator_ = &label.Add<platform::Animator>();
    auto& mtc = Make("GameManager").Add<game::MotivationTextController>();
    mtc.text = text_;
    mtc.texts = std::move(texts);
    clip_.file = "sounds/motivation.wav";
    mtc.textAudio = &clip_;
    RunFrames(1);
    return mtc;
  }
  platform::TextLabel* text_ = nullptr;
  platform::Animator* animator_ = nullptr;
  platform::AudioClip clip_;
};

// With two texts only the first can come up. If both could, twenty draws would all give "first"
// about once in a million runs, so the loop hardly passes by luck.
TEST_F(MotivationTest, ShowNeverDrawsTheLastOfSeveralTextsAndPlaysItsAnimationAndSound) {
  game::MotivationTextController& mtc = Controller({"first", "second"});
  for (int i = 0; i < 20; ++i) {
    mtc.Show();
    EXPECT_EQ(text_->text(), "first");
  }
  EXPECT_TRUE(text_->object().activeSelf());
  const platform::NameLog::Entry* last = animator_->calls().Recent(0);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->nameView(), "MotivationText");
  EXPECT_EQ(last->value, 0.0f) << "from the state's start";
  auto& audio = static_cast<backends::HeadlessAudioDevice&>(host().audio());
  EXPECT_EQ(audio.PlayCount(clip_.file), 20);
  EXPECT_FLOAT_EQ(audio.plays().Recent(0)->value, 0.7f);
}

// Leaving out the last entry of a one-text list would leave nothing to draw, so a single text is
// the exception.
TEST_F(MotivationTest, ASingleTextIsShown) {
  game::MotivationTextController& mtc = Controller({"only"});
  mtc.Show();
  EXPECT_EQ(text_->text(), "only");
}

TEST_F(MotivationTest, ShownEventsFireOnceAfterTheirDelay) {
  game::MotivationTextController& mtc = Controller({"a", "b"});
  platform::SceneObject& panel = Make("Panel");
  panel.SetActive(false);
  auto& events = panel.Add<game::ShownEvents>();
  events.delay = 0.5f;
  platform::Binding show;
  show.target = &mtc;
  show.type = platform::TypeRegistry::Get().Find<game::MotivationTextController>();
  show.method = show.type->FindMethod("Show");
  events.onShown.bindings().push_back(show);
  RunSeconds(1);
  EXPECT_FALSE(text_->object().activeSelf()) << "not before the object is shown";
  panel.SetActive(true);
  // The checks at 0.45 s and 0.55 s lie three frames to either side of the 0.5 s delay. It counts
  // from activation, so the second spent inactive does not use it up.
  RunSeconds(0.45f);
  EXPECT_FALSE(text_->object().activeSelf());
  RunSeconds(0.1f);
  EXPECT_TRUE(text_->object().activeSelf());
  // Another full second gives a repeated firing time to show up as a second play of the clip.
  RunSeconds(1);
  auto& audio = static_cast<backends::HeadlessAudioDevice&>(host().audio());
  EXPECT_EQ(audio.PlayCount(clip_.file), 1);
}

}  // namespace
