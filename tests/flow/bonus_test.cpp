// The bonus entry point of the staircase, and the level bar that the win ticks.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "flow/flow_scene.h"
#include "flow/level_bar_progress.h"
#include "hud/level_bar.h"
#include "hud/level_cleared_panel.h"
#include "hud/subgoal_circle.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_image.h"
#include "rewards/bonus_step.h"

namespace flow_test {
namespace {

using game::GAME_STATE;

// Both panels, a main camera and a confetti template are set up, so a test can follow a win
// through its bonus second and count the bursts by looking under the camera.
class BonusTest : public FlowFixture {
 protected:
  void Configure(game::GameController& gc) override {
    AddPanels(gc);
    platform::SceneObject& camera = Make("Main Camera");
    camera.set_tag("MainCamera");
    camera.Add<platform::Camera>();
    confetti_ = std::make_unique<platform::ObjectTemplate>(
        "test/confetti", std::make_unique<platform::SceneObject>("Confetti"));
    gc.endParticles = confetti_.get();
  }
  // No frame runs after OnLevelEnd, so the times the tests pass to RunSeconds count from the win
  // itself.
  game::GameController& Won() {
    game::GameController& gc = Playing();
    gc.OnLevelEnd();
    return gc;
  }
  // The index picks the multiplier, one more than itself: index 2 gives 5 * 3 + 10 = 25, index 1
  // gives 5 * 2 + 10 = 20.
  game::BonusStep& StepOf(int32_t index) {
    auto& step = Make("Step").Add<game::BonusStep>();
    step.index = index;
    return step;
  }
  // Looks only at direct children of the main camera, so it relies on a burst being parented there
  // and keeping its template's name.
  int Confetti() {
    int n = 0;
    for (platform::SceneObject* child : platform::Camera::Main()->object().children())
      n += child->name() == "Confetti";
    return n;
  }
  game::LevelClearedPanel& Panel(game::GameController& gc) {
    return *gc.levelClearedPanel->Get<game::LevelClearedPanel>();
  }
  std::unique_ptr<platform::ObjectTemplate> confetti_;
};

TEST_F(BonusTest, AStepCollectedHalfASecondAfterTheWinShowsTheMultipliedRewardAtOnePointFiveSeconds) {
  MakeLevels(2);
  store().SetInt("coins", 40);
  game::GameController& gc = Won();
  RunSeconds(0.5f);
  gc.OnLevelBonusCollected(&StepOf(2));
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_COMPLETE);
  RunFrames(1);
  EXPECT_EQ(Confetti(), 2) << "a second confetti";
  // With the single frame above, this ends just past 1 s: the win's own routine has run, the
  // step's is still to come at 1.5 s.
  RunSeconds(0.5f);
  EXPECT_EQ(Panel(gc).currLevelCoins, 15) << "the first routine shows the plain reward at 1 s";
  EXPECT_EQ(store().GetInt("coins", 0), 55);
  RunSeconds(0.5f);
  EXPECT_EQ(Panel(gc).currLevelCoins, 5 * 3 + 10) << "the level term tripled";
  // The multiplied reward counts from the total before the win: 40 + 25 = 65. Counting from the 55
  // already saved would give 80.
  EXPECT_EQ(Panel(gc).prevCoins, 40);
  EXPECT_EQ(store().GetInt("coins", 0), 65) << "the multiplied reward is what stays";
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_COMPLETE_PANEL);
}

// The panel opens at 1 s, so a step at 1.2 s comes too late. Index 4 would have paid 5 * 5 + 10 =
// 35; the plain 15 and the win's one confetti remain.
TEST_F(BonusTest, AStepOutsideTheBonusSecondIsIgnored) {
  MakeLevels(2);
  game::GameController& gc = Won();
  RunSeconds(1.2f);
  gc.OnLevelBonusCollected(&StepOf(4));
  EXPECT_EQ(gc.gameState, GAME_STATE::LEVEL_COMPLETE_PANEL);
  RunSeconds(1.5f);
  EXPECT_EQ(store().GetInt("coins", 0), 15);
  EXPECT_EQ(Confetti(), 1);
}

// The first call leaves the bonus state at once, so the second is refused even within the same
// frame. Index 9 would have given 60.
TEST_F(BonusTest, OnlyTheFirstStepCounts) {
  MakeLevels(2);
  game::GameController& gc = Won();
  gc.OnLevelBonusCollected(&StepOf(1));
  gc.OnLevelBonusCollected(&StepOf(9));
  RunSeconds(1.5f);
  EXPECT_EQ(store().GetInt("coins", 0), 5 * 2 + 10);
}

// A level bar with three circles driven by the level counter.
class LevelBarProgressTest : public FlowFixture {
 protected:
  // Runs on each LoadScene, after the old scene is cleared, so bar_ is set anew for each load and
  // must not be kept across one.
  void Configure(game::GameController&) override {
    platform::SceneObject& o = Make("LevelBar");
    bar_ = &o.Add<game::LevelBar>();
    bar_->levelBarForeground = &Make("Fill", &o).Add<platform::UiImage>();
    for (int i = 0; i < 3; ++i) {
      platform::SceneObject& c = Make("Circle", &o);
      auto& circle = c.Add<game::SubgoalCircle>();
      circle.tickImage = &Make("Tick", &c).Add<platform::UiImage>();
      circle.activeImage = &Make("Active", &c).Add<platform::UiImage>();
      bar_->subgoalCircles.push_back(&circle);
    }
    o.Add<game::LevelBarProgress>();
  }
  game::LevelBar* bar_ = nullptr;
};

// Level index 4 is place 4 % 3 = 1 in its stage: one third is filled before the win, two after,
// and circle 1 gets the tick.
TEST_F(LevelBarProgressTest, LevelsComeInStagesOfThreeAndAWinTicksThisLevelsCircle) {
  MakeLevels(6);
  store().SetInt("level", 4);
  game::GameController& gc = LoadScene();
  RunFrames(1);
  EXPECT_FLOAT_EQ(bar_->levelBarForeground->fillAmount, 0.33f) << "the second level of its stage";
  // The press starts the race; a level that is not playing cannot be won.
  Press({1, 1});
  RunFrames(1);
  gc.OnLevelEnd();
  RunFrames(1);
  EXPECT_FLOAT_EQ(bar_->levelBarForeground->fillAmount, 0.66f);
  EXPECT_EQ(bar_->subgoalCircles[1]->tickImage->object().localScale().x > 0.5f, true) << "its tick pops in";
}

TEST_F(LevelBarProgressTest, TheBarStartsWithAThirdForEachLevelOfTheStageAlreadyWon) {
  MakeLevels(9);
  // The fill follows level % 3, so index 3 starts a new stage at 0 and index 8 shows two thirds.
  for (auto [level, fill] : {std::pair{0, 0.0f}, {1, 0.33f}, {2, 0.66f}, {3, 0.0f}, {8, 0.66f}}) {
    store().SetInt("level", level);
    LoadScene();
    RunFrames(1);
    EXPECT_FLOAT_EQ(bar_->levelBarForeground->fillAmount, fill) << "level index " << level;
  }
}

}  // namespace
}  // namespace flow_test
