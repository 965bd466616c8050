/*
 * Covers what a racer earns around the finish: the leap onto a bonus step, and the gates that
 * change the level's coins. Both fixtures take a running level from Playing and build their
 * objects around it, then run one frame before the test starts. The tests drive the controller
 * with OnLevelEnd, taps or trigger calls, let time pass, and read positions, states and the stored
 * coins. Rewards are read only after a wait, since they are not checked in the frame of the tap.
 */
#include "rewards/bonus_run.h"

#include <gtest/gtest.h>

#include <memory>

#include "flow/level_generator.h"
#include "hud/level_cleared_panel.h"
#include "hud/text_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "lane/player_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object_template.h"
#include "platform/store/settings_store.h"
#include "rewards/bonus_section.h"
#include "rewards/bonus_step.h"
#include "rewards/gate_pass.h"
#include "rewards/multiplier.h"
#include "rewards_scene.h"
#include "support/vec_expect.h"

namespace rewards_test {
namespace {

using game::GAME_STATE;

// Twelve blocks, a ten-step staircase beyond them and the bonus run in the scene.
class BonusRunTest : public RewardsFixture {
 protected:
  void SetUp() override {
    auto root = std::make_unique<platform::SceneObject>("Step");
    root->Add<game::BonusStep>();
    // Steps are ground to stand on, as the lane's blocks are.
    platform::SceneObject& ground = root->AddChild("Step");
    ground.set_layer(platform::Layers::NameToLayer("Block"));
    ground.Add<platform::BoxCollider>().size = {2, 0.4f, 1};
    stepPrefab_ = std::make_unique<platform::ObjectTemplate>("test/step", std::move(root));
    MakeLevels(1, 12);
    gc_ = &Playing();
    // The level's root holds the staircase and, beside it, the text that invites the tap.
    platform::SceneObject& level = Make("Level");
    platform::SceneObject& text = Make("BonusText", &level);
    // Starting values that a later test compares with: x moves to the camera's, z stays at 34 and
    // the scale of 0.5 is multiplied.
    text.SetPosition({2, 3.4f, 34});
    text.SetLocalScale({0.5f, 0.5f, 0.5f});
    bonusText_ = &text.Add<game::TextController>();
    // This is the text's child 0, which must still be off after StartPulse.
    Make("Highlight", &text).SetActive(false);
    platform::SceneObject& o = Make("BonusSection", &level);
    o.SetPosition({0, 0, 30});
    section_ = &o.Add<game::BonusSection>();
    section_->stepPrefab = stepPrefab_.get();
    section_->stepHeight = 0.5f;
    section_->stepDims = {2, 0.4f, 1};
    run_ = &Make("BonusRun").Add<game::BonusRun>();
    // The section's fields are all set by now; Step reads the section's children only after this
    // frame.
    RunFrames(1);
  }
  // Counts from zero, so Step(5) is the sixth step. It relies on the section's children being the
  // steps in order.
  game::BonusStep* Step(int i) {
    return section_->object().child(static_cast<size_t>(i))->Get<game::BonusStep>();
  }
  // The frame in between lets the press be seen before the release. No frame follows the release;
  // the caller runs the next one.
  void Tap() {
    Press({5, 5});
    RunFrames(1);
    Release({5, 5});
  }

  // Owns the template that the section refers to by raw pointer, so it has to be kept while steps
  // may still be made from it.
  std::unique_ptr<platform::ObjectTemplate> stepPrefab_;
  game::GameController* gc_ = nullptr;
  game::BonusSection* section_ = nullptr;
  game::BonusRun* run_ = nullptr;
  game::TextController* bonusText_ = nullptr;
};

TEST_F(BonusRunTest, TheLeadInBlocksPicksTheStepTwoBlocksAStep) {
  // Works out as (lead - 1) / 2, held within 0 and 9, the last of ten steps: 11 gives 5, 19 gives
  // 9, and 500 stays at 9. With three blocks a step, a lead of 7 gives 6 / 3 = 2.
  struct Case {
    int lead, step;
  } cases[] = {{-4, 0}, {0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {11, 5}, {19, 9}, {500, 9}};
  for (Case c : cases) EXPECT_EQ(run_->StepForLead(*section_, c.lead), Step(c.step)) << "lead " << c.lead;
  run_->blocksPerStep = 3;
  EXPECT_EQ(run_->StepForLead(*section_, 7), Step(2));
}

TEST_F(BonusRunTest, ATapInTheBonusSecondLeapsOntoTheEarnedStepAndCollectsItAtOnce) {
  gc_->OnLevelEnd();
  gc_->playerController->canMove = true;  // landed on the finish
  RunSeconds(0.3f);
  Tap();
  EXPECT_EQ(gc_->gameState, GAME_STATE::LEVEL_COMPLETE);
  // The rival still stands on its first block: a lead of 11 earns the sixth step.
  const platform::Vec3 top = Step(5)->object().position() + platform::Vec3{0, 0.2f, 0};
  RunSeconds(run_->leapDuration + 0.05f);
  testing_support::ExpectNear(gc_->playerController->object().position(), top, 1e-3f);
  // The racer has landed, so this jump must leave it where it is; the position is compared again a
  // second later.
  gc_->playerController->JumpStep(2);  // a jump button pressed again
  RunSeconds(1);
  testing_support::ExpectNear(gc_->playerController->object().position(), top, 1e-3f);
  // Five coins for each step number plus ten: the sixth step gives 40, where a level without a
  // leap stores 15.
  EXPECT_EQ(store().GetInt("coins", 0), 5 * 6 + 10);
}

TEST_F(BonusRunTest, TheLeadIsTakenInTheFinishFrameNotAtTheTap) {
  game::PlayerController* rival = game::LevelGenerator::instance()->aiBoy.get();
  ASSERT_NE(rival, nullptr);
  // A lead of 11 came from a rival on the first block, so block 2 leaves 9, which picks index (9 -
  // 1) / 2 = 4, the fifth step.
  rival->currBlock = gc_->playerController->blockManager->GetBlock(2);
  gc_->OnLevelEnd();
  // The rival hops on during the bonus second; a late tap still earns the finish's lead of 9.
  rival->currBlock = gc_->playerController->blockManager->GetBlock(10);
  RunSeconds(0.8f);
  Tap();
  RunSeconds(1.5f);
  EXPECT_EQ(store().GetInt("coins", 0), 5 * 5 + 10) << "the fifth step, not the first";
}

TEST_F(BonusRunTest, TheBonusTextShowsOnlyInTheBonusSecondCentredAndLarger) {
  platform::SceneObject& text = bonusText_->object();
  EXPECT_FALSE(text.activeSelf()) << "hidden while racing";
  gc_->OnLevelEnd();
  // No frame has run since OnLevelEnd, so the text must be shown and placed within that call.
  EXPECT_TRUE(text.activeSelf());
  EXPECT_FLOAT_EQ(text.position().x, kCameraAt.x) << "in the middle of the held camera's view";
  EXPECT_FLOAT_EQ(text.position().z, 34);
  EXPECT_FLOAT_EQ(text.localScale().x, 0.5f * game::BonusRun::kBonusTextScale);
  RunSeconds(0.5f);
  EXPECT_TRUE(text.activeSelf());
  // Brings the time since the finish to 1.1 seconds, past the bonus second.
  RunSeconds(0.6f);
  EXPECT_FALSE(text.activeSelf()) << "gone with the panel";
  bonusText_->StartPulse();
  EXPECT_FALSE(text.child(0)->activeSelf()) << "switched out of pulsing for good";
}

TEST_F(BonusRunTest, TheBonusTextGoesWithTheLeapAndStaysHiddenOnAFailure) {
  gc_->OnLevelEnd();
  gc_->playerController->canMove = true;
  Tap();
  EXPECT_FALSE(bonusText_->object().activeSelf());
  // A failure reported after the leap must not bring the text back.
  gc_->OnLevelFailed();
  RunFrames(2);
  EXPECT_FALSE(bonusText_->object().activeSelf());
}

TEST_F(BonusRunTest, TapsOutsideTheBonusSecondLeapNowhere) {
  Tap();  // racing: a jump button's business
  EXPECT_EQ(gc_->gameState, GAME_STATE::LEVEL_PLAYING);
  gc_->OnLevelEnd();
  // Just past the bonus second, so the tap comes too late and the panel's state stands.
  RunSeconds(1.1f);
  Tap();
  EXPECT_EQ(gc_->gameState, GAME_STATE::LEVEL_COMPLETE_PANEL);
  RunSeconds(1.5f);
  EXPECT_EQ(store().GetInt("coins", 0), 15) << "the plain reward";
  EXPECT_EQ(gc_->playerController->object().position().z, 0) << "the racer stayed on the lane";
}

// Calls OnTriggerEntered by hand in place of a physical contact, so each test decides which
// collider enters and how often.
class GatePassTest : public RewardsFixture {
 protected:
  void SetUp() override {
    MakeLevels(1);
    gc_ = &Playing();
    platform::SceneObject& o = Make("Gate");
    gate_ = &o.Add<game::Multiplier>();
    gate_->value = game::MULTIPLIER_VALUE::MUL_3;
    pass_ = &o.Add<game::GatePass>();
    RunFrames(1);
  }
  // Dereferenced without a check: the player's racer must carry a collider.
  platform::Collider& PlayerCollider() { return *gc_->playerController->object().Get<platform::Collider>(); }
  game::GameController* gc_ = nullptr;
  game::Multiplier* gate_ = nullptr;
  game::GatePass* pass_ = nullptr;
};

TEST_F(GatePassTest, ThePlayersRacerUnderTheGateHasItsOperationAppliedOnceToTheLevelsCoins) {
  // The stored total and the controller's copy are both set, so the label's 112 can be told from
  // the stored 100, which must not change.
  store().SetInt("coins", 100);
  gc_->coins = 100;
  gc_->AddScore(4);
  platform::SceneObject& other = Make("Rival");
  pass_->OnTriggerEntered(other.Add<platform::BoxCollider>());
  EXPECT_EQ(gc_->currLevelCoins, 4) << "only the player's racer";
  pass_->OnTriggerEntered(PlayerCollider());
  // 4 x 3 = 12 for the level, and the label adds the 100 held before. A second pass would make it
  // 36.
  EXPECT_EQ(gc_->currLevelCoins, 12);
  EXPECT_EQ(coinLabel_->text(), "112");
  pass_->OnTriggerEntered(PlayerCollider());
  EXPECT_EQ(gc_->currLevelCoins, 12) << "once";
  EXPECT_EQ(store().GetInt("coins", 0), 100) << "shown, not saved, like the coins";
}

TEST_F(GatePassTest, AfterTheRaceTheGateDoesNothing) {
  gc_->AddScore(4);
  // The score is added before the finish, so a gate that still worked would turn the 4 into 12.
  gc_->OnLevelEnd();
  pass_->OnTriggerEntered(PlayerCollider());
  EXPECT_EQ(gc_->currLevelCoins, 4);
}

}  // namespace
}  // namespace rewards_test
