/*
 * Checks the coin burst that pays a level's reward into the cleared panel's label. Show has to
 * come first in each test, because it builds the scene and fills the pointers that the other
 * helpers use. SpreadCoins then starts ten coins, and the frames run after it carry them on: about
 * 0.2 s of nothing, the burst, then landings 0.05 s apart from about 1.25 s. Landings are observed
 * through the label's text, the play counts and the collector's children, which are the coins in
 * flight.
 */
#include "hud/coin_collector.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "headless/headless_audio_device.h"
#include "hud/level_cleared_panel.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/host.h"
#include "platform/scene/object_template.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "support/scene_fixture.h"

namespace {

// Turns frame counts into seconds in SpreadAndWatch, so it has to equal the time of one RunFrames
// step.
constexpr float kFrame = 1.0f / 60;

// A cleared panel laid out as in the game, shown (and past its first frame) with prevCoins and reward.
class CoinSpreadTest : public testing_support::SceneFixture {
 protected:
  void Show(int32_t prevCoins, int32_t reward) {
    auto coin = std::make_unique<platform::SceneObject>("Coin");
    coin->Add<platform::UiRect>().size = {10, 10};
    coin->Add<platform::UiImage>();
    coinPrefab_ = std::make_unique<platform::ObjectTemplate>("test/ui_coin", std::move(coin));
    spreadSound_.file = "sounds/spread.wav";
    collectSound_.file = "sounds/collect.wav";

    platform::SceneObject& root = Make("LevelClearedPanel");
    // Kept inactive until the references and counts are in place, so the panel is first shown with
    // all of them set.
    root.SetActive(false);
    root.Add<platform::AudioSource>();
    panel_ = &root.Add<game::LevelClearedPanel>();
    platform::SceneObject& label = Make("CoinText", &root);
    coinText_ = &label.Add<platform::TextLabel>();
    animator_ = &label.Add<platform::Animator>();
    icon_ = &Make("CoinIcon", &root);
    icon_->SetPosition({300, 900, 0});
    button_ = &Make("NextButton", &root).Add<platform::UiButton>();
    collector_ = &Make("CoinCollector", &root).Add<game::CoinCollector>();
    collector_->coinPrefab = coinPrefab_.get();
    collector_->targetCoinIcon = icon_;
    collector_->coinText = coinText_;
    collector_->continueButton = button_;
    panel_->coinText = coinText_;
    panel_->coinSpreadSound = &spreadSound_;
    panel_->coinCollectSound = &collectSound_;

    panel_->SetCoins(prevCoins, reward);
    root.SetActive(true);
    RunFrames(1);
  }

  // Spreads and runs until the label stops changing; each change with its time since the spread.
  std::vector<std::pair<float, std::string>> SpreadAndWatch() {
    collector_->SpreadCoins();
    std::vector<std::pair<float, std::string>> changes;
    std::string shown = coinText_->text();
    // 150 frames are 2.5 s, well past the last landing at about 1.70 s. A landing that leaves the
    // text as it was adds no entry, so the list can be shorter than the number of coins.
    for (int frame = 1; frame <= 150; ++frame) {
      RunFrames(1);
      if (coinText_->text() != shown) changes.emplace_back(frame * kFrame, shown = coinText_->text());
    }
    return changes;
  }

  int Plays(const platform::AudioClip& clip) {
    return static_cast<backends::HeadlessAudioDevice&>(host().audio()).PlayCount(clip.file);
  }
  size_t CoinsOnScreen() const { return collector_->object().children().size(); }

  std::unique_ptr<platform::ObjectTemplate> coinPrefab_;
  platform::AudioClip spreadSound_;
  platform::AudioClip collectSound_;
  game::LevelClearedPanel* panel_ = nullptr;
  game::CoinCollector* collector_ = nullptr;
  platform::TextLabel* coinText_ = nullptr;
  platform::Animator* animator_ = nullptr;
  platform::SceneObject* icon_ = nullptr;
  platform::UiButton* button_ = nullptr;
};

// The share is 25 / 10 = 2 in whole numbers. Nine landings take 120 to 138, and the last writes
// 120 + 25 = 145; adding 2 once more would stop at 140.
TEST_F(CoinSpreadTest, EachOfTenCoinsAddsAShareOnLandingInIndexOrderAndTheLastMakesTheTotalExact) {
  Show(120, 25);
  EXPECT_EQ(coinText_->text(), "120");
  auto changes = SpreadAndWatch();
  ASSERT_EQ(changes.size(), 10u);
  // The 2.5 frames of tolerance are about 0.042 s, less than the 0.05 s between landings, so a
  // coin landing in its neighbour's slot fails.
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(changes[i].second, std::to_string(i < 9 ? 122 + 2 * i : 145)) << "coin " << i;
    // A frame's slack each for the wait, the tween's first update and the landing frame.
    EXPECT_NEAR(changes[i].first, 1.25f + 0.05f * static_cast<float>(i), 2.5f * kFrame) << "coin " << i;
  }
  EXPECT_EQ(CoinsOnScreen(), 0u) << "every landed coin is destroyed";
  EXPECT_EQ(Plays(spreadSound_), 1);
  EXPECT_EQ(Plays(collectSound_), 10);
  EXPECT_EQ(animator_->calls().Count(static_cast<int32_t>(platform::AnimatorCall::Play), "GoldPulse"), 10);
  EXPECT_EQ(animator_->calls().Recent(0)->value, 0.5f) << "the pulse enters half-way";
}

TEST_F(CoinSpreadTest, CoinsBurstOutWithinTheirRadiusAtTheirSizeThenFlyToTheIconsPoint) {
  Show(0, 10);
  collector_->SpreadCoins();
  RunSeconds(0.18f);
  EXPECT_EQ(CoinsOnScreen(), 0u) << "nothing before the first 0.2 s";
  EXPECT_EQ(Plays(spreadSound_), 0);
  RunSeconds(0.32f);
  ASSERT_EQ(CoinsOnScreen(), 10u);
  EXPECT_EQ(Plays(spreadSound_), 1);
  for (platform::SceneObject* coin : collector_->object().children()) {
    auto* rect = coin->Get<platform::UiRect>();
    EXPECT_EQ(rect->size, (platform::Vec2{64, 64}));
    const float out = platform::Length({rect->anchoredPosition.x, rect->anchoredPosition.y, 0});
    EXPECT_LE(out, 200.001f);
    EXPECT_GT(out, 0.0f);
  }
  EXPECT_FALSE(button_->interactable) << "the press that spread the coins cannot come again";
  const platform::Vec3 target = icon_->position();
  icon_->SetPosition({-50, 10, 0});  // the flight's end was read when the spread began
  // 0.18 + 0.32 + 1.15 = 1.65 s since the spread, just short of the last landing at 1.70 s; the
  // 0.05 s after it lets that coin arrive.
  RunSeconds(1.15f);
  ASSERT_EQ(CoinsOnScreen(), 1u) << "the last coin is still on its way";
  EXPECT_LT(platform::Distance(collector_->object().child(0)->position(), target), 20.0f);
  RunSeconds(0.05f);
  EXPECT_EQ(CoinsOnScreen(), 0u);
  EXPECT_EQ(coinText_->text(), "10");
}

// 7 / 10 is 0 in whole numbers, so nine landings write 40 again and the last brings the whole 7,
// at 1.25 + 9 * 0.05 = 1.70 s.
TEST_F(CoinSpreadTest, BelowTenCoinsTheLabelHoldsTheOldTotalUntilTheLastCoinSetsTheNewOne) {
  Show(40, 7);
  auto changes = SpreadAndWatch();
  ASSERT_EQ(changes.size(), 1u) << "coinStep is 0: only the last landing changes the label";
  EXPECT_EQ(changes[0].second, "47");
  EXPECT_NEAR(changes[0].first, 1.70f, 2.5f * kFrame);
}

TEST_F(CoinSpreadTest, TheLastCoinSetsTheExactTotalWhateverTheLabelWasChangedTo) {
  Show(120, 25);
  collector_->SpreadCoins();
  RunSeconds(1.5f);
  coinText_->SetText("9000");
  // With a landing every 0.05 s, this 0.1 s holds two of them: 9000 + 2 + 2.
  RunSeconds(0.1f);
  EXPECT_EQ(coinText_->text(), "9004") << "landings still add their share to what is shown";
  coinText_->SetText("not a number");
  RunSeconds(0.3f);
  EXPECT_EQ(coinText_->text(), "145");
}

// The first share, 423 / 10 = 42, already passes the top of the range from INT_MAX - 5. A wrapped
// sum would be negative, so a leading minus in a recorded text gives it away.
TEST_F(CoinSpreadTest, TheTotalNearTheTopOfTheRangeStopsThereInsteadOfWrapping) {
  Show(INT_MAX - 5, 423);
  auto changes = SpreadAndWatch();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().second, std::to_string(INT_MAX));
  for (auto& [t, text] : changes) EXPECT_NE(text.front(), '-') << "at " << t;
}

// The second call comes before the first coins land, so twenty coins are under way. Shares alone
// would give 100 + 20 * 2 = 140; the last coin writes the total instead of adding to it.
TEST_F(CoinSpreadTest, ASecondSpreadAddsItsSharesAgainAndEndsOnTheExactTotal) {
  Show(100, 20);
  collector_->SpreadCoins();
  RunSeconds(0.5f);
  collector_->SpreadCoins();
  RunSeconds(2.5f);
  EXPECT_EQ(coinText_->text(), "120");
  EXPECT_EQ(Plays(collectSound_), 20);
}

}  // namespace
