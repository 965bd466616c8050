/*
 * Covers the level the controller picks at creation, the tweens it discards, the press that starts
 * the race and the reward for a win. LoadScene clears the scene but not the store, so a test
 * writes keys first and then loads, as a new run would find them. The controller is configured
 * while inactive and activated last, which is when the choice is made. The pointer tests feed
 * single frames by hand, and the reward tests call the static formula with no scene.
 */
#include "flow/game_controller.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "flow/flow_scene.h"
#include "platform/input/pointer_state.h"
#include "platform/tween/tween_engine.h"

namespace flow_test {
namespace {

using game::GAME_STATE;

// Adds nothing to the fixture; it only gives these tests a group name.
class LevelChoiceTest : public FlowFixture {};

// With an empty store the index is 0 and the label one higher. No key may appear, so merely
// opening the game leaves the store as it was.
TEST_F(LevelChoiceTest, FirstRunPlaysAssetZeroAndWritesNothing) {
  MakeLevels(5);
  game::GameController& gc = LoadScene();
  EXPECT_EQ(gc.normLevelIndex, 0);
  EXPECT_EQ(gc.currLevelIndex, 0);
  EXPECT_EQ(levelLabel_->text(), "LEVEL 1");
  EXPECT_EQ(coinLabel_->text(), "0");
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_START);
  for (const char* key : {"level", "failedLevel", "lastLevel", "coins"})
    EXPECT_FALSE(store().HasKey(key)) << key;
}

// The store as a previous run left it, and what the next load plays.
TEST_F(LevelChoiceTest, StoreDecidesTheAsset) {
  // A value of -1 switches failed or editor off. The label follows the counter, or editor when
  // that is set, and so can differ from the asset played.
  struct Case {
    int32_t level, failed, editor, played;
    const char* label;
  };
  const Case cases[] = {
      {2, -1, -1, 2, "LEVEL 3"},  // the counter's asset while the list lasts
      {1, 3, -1, 3, "LEVEL 2"},   // a retry plays the failed asset under the same number
      {4, 1, 3, 3, "LEVEL 4"},    // editorLevel overrides the counter and ignores the retry
      {0, 9, -1, 0, "LEVEL 1"},   // a retry index past a shortened list falls back to the counter
      {0, -7, -1, 0, "LEVEL 1"},
  };
  // Valid indices are 0 to 4, which puts the 9 and the -7 in the table outside on either side.
  MakeLevels(5);
  for (const Case& c : cases) {
    store().SetInt("level", c.level);
    store().SetInt("failedLevel", c.failed);
    // A marker value: a random draw would write this key, so finding 2 again shows that none took
    // place.
    store().SetInt("lastLevel", 2);
    game::GameController& gc = LoadScene(c.editor);
    EXPECT_EQ(gc.normLevelIndex, c.played) << c.level << "/" << c.failed << "/" << c.editor;
    EXPECT_EQ(levelLabel_->text(), c.label);
    // An editor level is also written to the store as the new counter: in the third row 4 becomes
    // 3.
    EXPECT_EQ(store().GetInt("level", -99), c.editor == -1 ? c.level : c.editor);
    EXPECT_EQ(store().GetInt("lastLevel", 0), 2) << "no random draw expected";
    EXPECT_EQ(store().GetInt("failedLevel", 0), c.failed) << "creation never clears a retry";
  }
}

// With six assets the draw is from 1 to 4, leaving out the first and the last. Each run writes its
// pick to lastLevel, and the next run must avoid it, while the label stays at counter plus one.
TEST_F(LevelChoiceTest, CounterPastTheListDrawsFromTheMiddleNeverTwiceInARow) {
  MakeLevels(6);
  store().SetInt("level", 11);
  std::set<int32_t> seen;
  int32_t last = store().GetInt("lastLevel", 0);
  for (int run = 0; run < 40; ++run) {
    game::GameController& gc = LoadScene();
    EXPECT_GE(gc.normLevelIndex, 1);
    EXPECT_LE(gc.normLevelIndex, 4);
    EXPECT_NE(gc.normLevelIndex, last);
    EXPECT_EQ(store().GetInt("lastLevel", -1), gc.normLevelIndex);
    EXPECT_EQ(levelLabel_->text(), "LEVEL 12");
    last = gc.normLevelIndex;
    seen.insert(last);
  }
  // Forty runs must between them reach all four candidates, so a draw stuck on two or three of
  // them fails.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(LevelChoiceTest, EditorLevelPastTheListPlaysARandomAsset) {
  MakeLevels(4);
  game::GameController& gc = LoadScene(7);
  EXPECT_EQ(store().GetInt("level", 0), 7);
  // Four assets leave 1 and 2 as the middle.
  EXPECT_TRUE(gc.normLevelIndex == 1 || gc.normLevelIndex == 2);
  EXPECT_EQ(levelLabel_->text(), "LEVEL 8");
}

// Lists too short for two candidates still give a valid asset, and the redraw ends.
TEST_F(LevelChoiceTest, ShortListsPastTheEndStayInRange) {
  struct Case {
    int count, lastLevel, played;
  };
  // With one asset only 0 can be played; with two or three only 1 can. When lastLevel already is 1
  // the repeat has to be accepted, since redrawing until the pick differs would never end.
  const Case cases[] = {{1, 0, 0}, {2, 1, 1}, {2, 0, 1}, {3, 1, 1}, {3, 0, 1}};
  for (const Case& c : cases) {
    // MakeLevels appends, so the list is emptied to get exactly the count of this case.
    levels_.clear();
    MakeLevels(c.count);
    store().SetInt("level", 10);
    store().SetInt("lastLevel", c.lastLevel);
    game::GameController& gc = LoadScene();
    EXPECT_EQ(gc.normLevelIndex, c.played) << c.count << " assets";
    ASSERT_TRUE(gc.currLevelData);
  }
}

// The label still comes from the counter, but there is no level data and no draw is recorded.
TEST_F(LevelChoiceTest, AnEmptyListBuildsNothingAndDrawsNothing) {
  store().SetInt("level", 10);
  game::GameController& gc = LoadScene();
  EXPECT_FALSE(gc.currLevelData);
  EXPECT_EQ(levelLabel_->text(), "LEVEL 11");
  EXPECT_FALSE(store().HasKey("lastLevel"));
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_START);
}

// The stored retry of 2 would be valid by itself, but an editor level is set, so the pick comes
// from the random range 1 to 2.
TEST_F(LevelChoiceTest, RetryWithEditorLevelPastTheListStaysInRange) {
  MakeLevels(4);
  store().SetInt("failedLevel", 2);
  game::GameController& gc = LoadScene(9);
  EXPECT_GE(gc.normLevelIndex, 1);
  EXPECT_LE(gc.normLevelIndex, 2);
}

TEST_F(LevelChoiceTest, CopiesTheChosenAssetAndLeavesTheListAlone) {
  MakeLevels(3);
  store().SetInt("level", 1);
  game::GameController& gc = LoadScene();
  ASSERT_TRUE(gc.currLevelData);
  EXPECT_NE(gc.currLevelData.get(), levels_[1].get());
  // The index list is held by pointer, so it needs a copy of its own: equal contents at another
  // address. Sharing it would let a change made during play reach the asset.
  EXPECT_NE(gc.currLevelData->avoidIndices, levels_[1]->avoidIndices);
  EXPECT_EQ(*gc.currLevelData->avoidIndices, *levels_[1]->avoidIndices);
  EXPECT_FLOAT_EQ(gc.currLevelData->minMoveDelay, levels_[1]->minMoveDelay);
}

// Tweens left from the previous load of the scene: an object's move and a free-standing value.
class TweenResetTest : public FlowFixture {
 protected:
  // Runs just before the controller is activated, so both tweens are live when creation begins, as
  // if an earlier load had left them.
  void Configure(game::GameController&) override {
    platform::SceneObject& o = Make("Leftover");
    o.SetPosition({1, 2, 3});
    host().tweens().Move(o, {9, 9, 9}, 1).OnComplete([this] { ++completions_; });
    host().tweens().Float([this] { return value_; }, [this](float v) { value_ = v; }, 5, 1);
  }
  int completions_ = 0;
  float value_ = 0.5f;
};

TEST_F(TweenResetTest, CreationDiscardsEveryTweenLeftFromBefore) {
  MakeLevels(2);
  LoadScene();
  EXPECT_EQ(host().tweens().ActiveCount(), 0u);
  // Longer than the one-second tweens: a survivor would by now have reached (9, 9, 9) or 5 and
  // shown up below.
  RunSeconds(1.5f);
  EXPECT_EQ(scene().Find("Leftover")->position(), (platform::Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(value_, 0.5f);
  EXPECT_EQ(completions_, 0) << "stopped without completing";
}

class PointerGateTest : public FlowFixture {
 protected:
  /// One frame with the given touch (if any) and mouse edges.
  void Frame(const platform::Touch* touch, bool down, bool up) {
    platform::PointerState& p = host().pointer();
    p.BeginFrame();
    p.touchCount = 0;
    if (touch) p.AddTouch(*touch);
    p.down = down;
    p.up = up;
    host().RunFrame(1.0f / 60.0f);
  }
};

// The first two subscribers add 1 and 10, which makes 11. The 64 added during the call would bring
// 1000 each if the same press reached them. They are subscribed by the second press, so 11 again
// shows that onStart does not fire twice.
TEST_F(PointerGateTest, FirstPressStartsTheLevelAndFiresOnStartOnce) {
  MakeLevels(2);
  game::GameController& gc = LoadScene();
  int fired = 0;
  std::vector<int> order;
  gc.onStart.Subscribe(nullptr, [&] { order.push_back(1), ++fired; });
  gc.onStart.Subscribe(nullptr, [&] { order.push_back(2), fired += 10; });
  // A subscriber that subscribes more (enough to move the list) while the list runs.
  gc.onStart.Subscribe(nullptr, [&gc, &fired] {
    for (int i = 0; i < 64; ++i) gc.onStart.Subscribe(nullptr, [&fired] { fired += 1000; });
  });
  // Starts after the load, so only state changes from the press onward are counted.
  TraceLog trace;
  Frame(nullptr, true, false);
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_PLAYING);
  EXPECT_TRUE(gc.isMouseDown);
  EXPECT_EQ(fired, 11) << "only those subscribed at the press are called";
  EXPECT_EQ(order, (std::vector<int>{1, 2})) << "in the order they subscribed";
  Frame(nullptr, false, true);
  EXPECT_FALSE(gc.isMouseDown);
  Frame(nullptr, true, false);
  EXPECT_EQ(fired, 11);
  auto states = trace.Events("game_state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["state"], "LEVEL_PLAYING");
}

TEST_F(PointerGateTest, TheFirstTouchHidesTheMouse) {
  MakeLevels(2);
  game::GameController& gc = LoadScene();
  // A touch that merely moves is no press, and while it is there the mouse button going down in
  // the same frame must not count.
  platform::Touch moved{1, {10, 10}, platform::TouchPhase::Moved};
  Frame(&moved, true, false);
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_START);
  EXPECT_FALSE(gc.isMouseDown);

  // The reverse case: the touch begins with no mouse edge at all, and that alone starts the level.
  platform::Touch began{1, {10, 10}, platform::TouchPhase::Began};
  Frame(&began, false, false);
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_PLAYING);
  EXPECT_TRUE(gc.isMouseDown);
}

TEST_F(PointerGateTest, EndedOrCanceledTouchReleasesWithoutAPress) {
  for (platform::TouchPhase phase : {platform::TouchPhase::Ended, platform::TouchPhase::Canceled}) {
    MakeLevels(1);
    game::GameController& gc = LoadScene();
    // Set by hand so that the release is visible; the mouse press in the same frame must neither
    // keep it true nor start the level.
    gc.isMouseDown = true;
    platform::Touch touch{2, {5, 5}, phase};
    Frame(&touch, true, false);
    EXPECT_FALSE(gc.isMouseDown);
    EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_START);
  }
}

TEST(LevelRewardTest, GrowsWithTheLevelWon) {
  // The level won as shown on the HUD; the counter after the win equals it.
  const std::pair<int32_t, int32_t> table[] = {{1, 15},  {2, 25},  {3, 42},  {4, 67},   {5, 100},  {6, 142},
                                               {7, 195}, {8, 260}, {9, 335}, {10, 423}, {20, 2112}};
  for (auto [shown, reward] : table) EXPECT_EQ(game::GameController::LevelReward(shown, 0), reward) << shown;
  // The second argument multiplies the level term only: 5 * 2 + 10 = 20.
  EXPECT_EQ(game::GameController::LevelReward(1, 1), 20);
  // The logarithm and the power are each the float nearest the exact value (not float-only maths).
  EXPECT_EQ(game::GameController::LevelReward(104, 0), 119996);
}

// Results too large for 32 bits stay at the maximum, whether the level or the multiplier drives
// them there.
TEST(LevelRewardTest, SaturatesInsteadOfWrapping) {
  EXPECT_EQ(game::GameController::LevelReward(INT32_MAX, 0), INT32_MAX);
  EXPECT_EQ(game::GameController::LevelReward(100000, 0), INT32_MAX);
  EXPECT_EQ(game::GameController::LevelReward(1000, 1000), INT32_MAX);
  // Still has to be positive: a wrapped sum could come out negative.
  EXPECT_GT(game::GameController::LevelReward(600, 0), 0);
  // A damaged store's negative counter earns the fixed part, not the top.
  EXPECT_EQ(game::GameController::LevelReward(-5, 0), 10);
  // The level term drops out below zero, leaving the fixed 10.
  EXPECT_EQ(game::GameController::LevelReward(-1, 0), 10);
}

}  // namespace
}  // namespace flow_test
