/*
 * Checks what a win, a failure, a collected coin and a reload do to the saved progress, the coin
 * label, the panels and the screen tint. The tests call the controller's event methods directly,
 * then step time and read the store, the widgets and the trace. Progress is saved at the event
 * itself, while panels and delayed reloads follow later, so many checks come in pairs just before
 * and just after a delay. A win needs a running race, which is why those tests start from Playing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/object_pool.h"
#include "flow/flow_scene.h"
#include "headless/headless_audio_device.h"
#include "hud/level_cleared_panel.h"
#include "hud/level_failed_panel.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/renderer.h"

namespace flow_test {
namespace {

using game::GAME_STATE;

class LevelEndTest : public FlowFixture {
 protected:
  // LoadScene clears the scene before it calls this, so each load gets new panels, both hidden.
  void Configure(game::GameController& gc) override { AddPanels(gc); }
};

TEST_F(LevelEndTest, WinningLevelOneSavesProgressAndRewardAtOnceAndShowsThePanelAtOneSecond) {
  MakeLevels(3);
  store().SetInt("coins", 40);
  game::GameController& gc = Playing();
  // Started after the race is running, so the trace holds only what the win causes.
  TraceLog trace;
  gc.OnLevelEnd();
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_BONUS);
  EXPECT_EQ(store().GetInt("level", 0), 1);
  // -1 stands for no level to retry.
  EXPECT_EQ(store().GetInt("failedLevel", 0), -1);
  EXPECT_EQ(store().GetInt("coins", 0), 55) << "the reward is saved with the win";
  gc.OnLevelEnd();  // a second call changes nothing
  EXPECT_EQ(store().GetInt("level", 0), 1);

  // 0.9 s and then 0.2 s more bracket the panel's 1 s delay.
  RunSeconds(0.9f);
  EXPECT_FALSE(gc.levelClearedPanel->activeSelf());
  // The store already holds 55, but the label keeps the old total until after the panel has
  // opened.
  EXPECT_EQ(coinLabel_->text(), "40");
  RunSeconds(0.2f);
  EXPECT_TRUE(gc.levelClearedPanel->activeSelf());
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_COMPLETE_PANEL);
  EXPECT_EQ(store().GetInt("coins", 0), 55);
  auto* panel = gc.levelClearedPanel->Get<game::LevelClearedPanel>();
  EXPECT_EQ(panel->prevCoins, 40);
  EXPECT_EQ(panel->currLevelCoins, 15);
  EXPECT_EQ(coinLabel_->text(), "40");
  auto panels = trace.Events("panel");
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]["shown"], true);
}

// A crash at any moment after the finish finds the won level, the cleared retry and the reward together.
TEST_F(LevelEndTest, AWinReachesTheDiskInOneReplaceWithItsReward) {
  MakeLevels(3);
  store().SetInt("level", 1);
  // This makes the race a retry of index 2. Winning it still moves the counter on by one, from 1
  // to 2, and clears the retry.
  store().SetInt("failedLevel", 2);
  store().SetInt("coins", 40);
  game::GameController& gc = Playing();
  // Puts the set-up values on disk first, so that the count taken next rises only through the win.
  store().Flush();
  const long writes = store().status().writes;
  TraceLog trace;
  gc.OnLevelEnd();
  RunFrames(1);
  store().Flush();
  // Three keys change but the file is replaced once, so no file on disk can hold the new level
  // without its reward.
  EXPECT_EQ(store().status().writes, writes + 1);
  std::ifstream saved(store().file());
  EXPECT_EQ(nlohmann::json::parse(saved),
            nlohmann::json::parse(R"({"coins": 65, "failedLevel": -1, "level": 2})"));
  std::vector<std::string> order;
  for (auto& e : trace.Events("store_write"))
    order.push_back(e["key"].get<std::string>() + "=" + std::to_string(e["value"].get<int>()));
  EXPECT_EQ(order, (std::vector<std::string>{"level=2", "failedLevel=-1", "coins=65"}));

  RunSeconds(1.1f);
  store().Flush();
  EXPECT_EQ(trace.Events("store_write").back()["key"], "coins") << "the panel still saves the total";
  EXPECT_EQ(store().status().writes, writes + 1) << "the same total is not written again";
}

// Three coins lift the label to 503, but the store stays at 500. The reward here is 423, giving
// 923; saving the collected coins as well would give 926.
TEST_F(LevelEndTest, CollectedCoinsShowOnTheLabelButOnlyTheRewardIsSaved) {
  MakeLevels(12);
  store().SetInt("level", 9);
  store().SetInt("coins", 500);
  game::GameController& gc = Playing();
  for (int i = 0; i < 3; ++i) gc.OnCoinCollected(nullptr);
  EXPECT_EQ(coinLabel_->text(), "503");
  EXPECT_EQ(store().GetInt("coins", 0), 500);
  gc.OnLevelEnd();
  RunSeconds(1.1f);
  EXPECT_EQ(store().GetInt("coins", 0), 923);
}

TEST_F(LevelEndTest, CoinTotalSaturatesAtTheTop) {
  MakeLevels(2);
  store().SetInt("coins", INT32_MAX - 5);
  game::GameController& gc = Playing();
  // Ten more would pass the largest int32_t by 5, so the sum must stop at the limit rather than
  // wrap to a negative number. The win's reward then meets the same limit in the store.
  gc.AddScore(10);
  EXPECT_EQ(coinLabel_->text(), std::to_string(INT32_MAX)) << "the counter shows no more than can be saved";
  gc.OnLevelEnd();
  RunSeconds(1.1f);
  EXPECT_EQ(store().GetInt("coins", 0), INT32_MAX);
}

TEST_F(LevelEndTest, FailingMarksTheRetryAndShowsThePanelAtPointEightSeconds) {
  MakeLevels(4);
  store().SetInt("level", 2);
  game::GameController& gc = Playing();
  gc.OnLevelFailed();
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_FAIL);
  EXPECT_EQ(store().GetInt("failedLevel", -1), 2);
  EXPECT_EQ(store().GetInt("level", 0), 2);
  gc.OnLevelEnd();  // too late: only a playing level can be won
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_FAIL);
  // 0.7 s and then 0.15 s more bracket the 0.8 s delay.
  RunSeconds(0.7f);
  EXPECT_FALSE(gc.levelFailedPanel->activeSelf());
  RunSeconds(0.15f);
  EXPECT_TRUE(gc.levelFailedPanel->activeSelf());
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_FAILED_PANEL);
  // Asks for the key rather than its value, so even a saved 0 would be noticed.
  EXPECT_FALSE(store().HasKey("coins"));
}

/// Serves every scene as empty and records the loads.
struct EmptyScenes : platform::SceneSource {
  std::vector<std::string> loaded;
  std::span<const platform::ObjectTemplate* const> SceneRoots(std::string_view name) override {
    // Makes a string of its own, since the view need not outlive the call.
    loaded.emplace_back(name);
    return {};
  }
};

TEST_F(LevelEndTest, NextLevelReloadsMainAfterTwoPointNineSecondsAndRestartAtOnce) {
  EmptyScenes scenes;
  SetSceneSource(&scenes);
  MakeLevels(2);
  LoadScene().GotoNextLevel();
  // 2.85 s and then 0.1 s more bracket the 2.9 s delay.
  RunSeconds(2.85f);
  EXPECT_TRUE(scenes.loaded.empty());
  RunSeconds(0.1f);
  EXPECT_EQ(scenes.loaded, std::vector<std::string>{"Main"});

  // The Main served here has no roots, so a new controller has to be built by hand before the
  // restart.
  LoadScene().RestartLevel();
  RunFrames(1);
  EXPECT_EQ(scenes.loaded.size(), 2u);
}

// The reload keeps its time; the screen darkens over its last 0.4 s and clears over 0.4 s after the load.
TEST_F(LevelEndTest, TheScreenFadesOutBeforeTheNextLevelAndInAfterEveryLoad) {
  EmptyScenes scenes;
  SetSceneSource(&scenes);
  MakeLevels(2);
  // A reference into the renderer's settings, so each check below reads the current tint.
  const platform::Rgba& tint = host().renderer().settings().screenTint;
  LoadScene().GotoNextLevel();
  // The fade begins at 2.9 - 0.4 = 2.5 s, so at 2.45 s the screen must still be fully clear.
  RunSeconds(2.45f);
  EXPECT_EQ(tint.a, 0) << "not before the last 0.4 s";
  // Now 0.15 s into the fade; the wide bounds ask only for a tint part of the way, not for a
  // certain curve.
  RunSeconds(0.2f);
  EXPECT_GT(tint.a, 0.2f);
  EXPECT_LT(tint.a, 1);
  RunSeconds(0.3f);
  EXPECT_EQ(scenes.loaded.size(), 1u);
  EXPECT_FLOAT_EQ(tint.a, 1) << "dark by the reload";
  EXPECT_EQ(tint.r + tint.g + tint.b, 0) << "to black";

  LoadScene();  // what the reload builds
  RunSeconds(0.2f);
  EXPECT_GT(tint.a, 0);
  EXPECT_LT(tint.a, 0.8f);
  RunSeconds(0.25f);
  EXPECT_EQ(tint.a, 0);

  LoadScene().RestartLevel();
  EXPECT_FLOAT_EQ(tint.a, 1) << "a restart at once goes dark at once";
  RunFrames(1);
  EXPECT_EQ(scenes.loaded.size(), 2u);
  LoadScene();
  RunSeconds(0.45f);
  EXPECT_EQ(tint.a, 0);
}

// The coin burst template, the coin sound on the controller's object and an animator on the coin label.
class CoinBurstTest : public FlowFixture {
 protected:
  // The burst template has to be set here, before the controller is activated, because its
  // creation makes the pool for it.
  void Configure(game::GameController& gc) override {
    auto root = std::make_unique<platform::SceneObject>("CoinBurst");
    burst_ = std::make_unique<platform::ObjectTemplate>("test/coin_burst", std::move(root));
    gc.coinParticles = burst_.get();
    coinSound_.file = "sounds/coin.wav";
    gc.coinSound = &coinSound_;
    gc.object().Add<platform::AudioSource>();
    // Child 0 of the icon is the coin label that LoadScene made.
    gc.goldIcon->child(0)->Add<platform::Animator>();
  }
  int CoinSounds() {
    // The cast is unchecked, so the host must be running on the headless audio device.
    return static_cast<backends::HeadlessAudioDevice&>(host().audio()).PlayCount(coinSound_.file);
  }
  int Pulses(const game::GameController& gc) {
    auto* animator = gc.goldIcon->child(0)->Get<platform::Animator>();
    // Recent(0) is the latest call, or null if there was none, which fails the check below.
    const platform::NameLog::Entry* last = animator->calls().Recent(0);
    EXPECT_TRUE(last && last->value == 0.5f) << "the pulse enters half-way";
    return animator->calls().Count(static_cast<int32_t>(platform::AnimatorCall::Play), "GoldPulse");
  }
  std::unique_ptr<platform::ObjectTemplate> burst_;
  platform::AudioClip coinSound_;
};

TEST_F(CoinBurstTest, EachCoinPulsesTheIconAndCountsOnTheLabelOnly) {
  MakeLevels(1);
  store().SetInt("coins", 40);
  game::GameController& gc = LoadScene();
  for (const char* label : {"41", "42", "43"}) {
    gc.OnCoinCollected(nullptr);
    EXPECT_EQ(coinLabel_->text(), label);
  }
  EXPECT_EQ(Pulses(gc), 3);
  EXPECT_EQ(store().GetInt("coins", 0), 40);
}

TEST_F(CoinBurstTest, WithoutAPoolThereIsNoBurstAndNoSound) {
  MakeLevels(1);
  game::GameController& gc = LoadScene();
  // Creation made a pool for burst_ only, so this template has none and the request must do
  // nothing, not even play the sound.
  platform::ObjectTemplate other("test/other", std::make_unique<platform::SceneObject>("Other"));
  gc.coinParticles = &other;
  gc.InstantiateCoinParticles({0, 0, 0});
  EXPECT_EQ(CoinSounds(), 0);
}

TEST_F(CoinBurstTest, CreationMakesThePoolAndABurstReturnsToItHalfASecondLater) {
  MakeLevels(1);
  game::GameController& gc = LoadScene();
  Orvela::ObjectPool* pool = Orvela::ObjectPool::instance();
  ASSERT_TRUE(pool);
  ASSERT_TRUE(pool->HasPool(burst_.get()));
  gc.InstantiateCoinParticles({1, 2, 3});
  EXPECT_EQ(CoinSounds(), 1);
  // Takes the first pool to be the burst's and its first item to be the copy just shown.
  platform::SceneObject* copy = pool->poolDictionary.begin()->second.items[0].get();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_NEAR(copy->position().y, 2, 1e-5f);
  // 0.45 s and then 0.1 s more bracket the half second.
  RunSeconds(0.45f);
  EXPECT_TRUE(copy->activeSelf());
  RunSeconds(0.1f);
  EXPECT_FALSE(copy->activeSelf());
  // The size is unchanged: the copy went back to its place and the pool did not grow.
  EXPECT_EQ(pool->poolDictionary.begin()->second.items.size(),
            static_cast<size_t>(game::GameController::kCoinParticlePoolSize));
}

}  // namespace
}  // namespace flow_test
