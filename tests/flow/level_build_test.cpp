/*
 * Loads a scene with generated levels and checks how the build sets up the rival's lane and racer
 * beside the player's. Configure supplies a player controller before the load, MakeLevels fills
 * levels_, and LoadScene runs the build whose results the tests then read. A stored "level" has to
 * be written before LoadScene, because the build picks its level during the load.
 */
#include <gtest/gtest.h>

#include "flow/flow_scene.h"
#include "lane/player_controller.h"

namespace flow_test {
namespace {

class LevelBuildTest : public FlowFixture {
 protected:
  void Configure(game::GameController& gc) override {
    platform::SceneObject& player = Make("Player");
    // Being inactive does not keep the player out of the build: the first test finds blockManager
    // and currBlock set on this controller after the load.
    player.SetActive(false);
    gc.playerController = &player.Add<game::PlayerController>();
  }

  // Gives null both when no object has the name and when that object carries no BlockManager, so
  // callers assert one pointer for either case.
  game::BlockManager* Lane(const char* name) {
    platform::SceneObject* o = scene().Find(name);
    return o ? o->Get<game::BlockManager>() : nullptr;
  }
};

TEST_F(LevelBuildTest, RivalLaneIsThePlayerLaneTwoUnitsTowardsMinusX) {
  MakeLevels(2, 12);
  game::GameController& gc = LoadScene();
  game::BlockManager* player = Lane("Blocks");
  game::BlockManager* rival = Lane("AI Blocks");
  ASSERT_TRUE(player && rival);
  // Twelve blocks are numbered 0 to 11. Both lanes are asserted before the loop, which
  // dereferences GetBlock(i) for each of those indices.
  ASSERT_EQ(rival->GetLastIndex(), 11);
  ASSERT_EQ(player->GetLastIndex(), 11);
  EXPECT_EQ(rival->object().parent(), player->object().parent());
  for (int i = 0; i < 12; ++i) {
    game::Block* a = player->GetBlock(i);
    game::Block* b = rival->GetBlock(i);
    EXPECT_EQ(b->index, i);
    EXPECT_EQ(b->blockType, a->blockType);
    platform::Vec3 d = b->object().position() - a->object().position();
    EXPECT_NEAR(d.x, -2, 1e-5f);
    EXPECT_NEAR(d.y, 0, 1e-5f);
    EXPECT_NEAR(d.z, 0, 1e-5f);
    EXPECT_NEAR(platform::Angle(b->object().rotation(), a->object().rotation()), 0, 1e-2f);
  }
  EXPECT_EQ(gc.playerController->blockManager.get(), player);
  EXPECT_EQ(gc.playerController->currBlock.get(), player->GetBlock(0));
}

TEST_F(LevelBuildTest, RivalStandsOnItsBlockZeroWithTheLevelSettings) {
  MakeLevels(2, 4);
  // Stored levels count from 0, so 1 selects levels_[1], the second one made.
  store().SetInt("level", 1);
  LoadScene();
  auto* generator = game::LevelGenerator::instance();
  ASSERT_TRUE(generator);
  auto* rival = dynamic_cast<game::AIPlayerController*>(generator->aiBoy.get());
  ASSERT_TRUE(rival);
  game::BlockManager* lane = Lane("AI Blocks");
  EXPECT_TRUE(rival->object().activeSelf());
  EXPECT_EQ(rival->blockManager.get(), lane);
  EXPECT_EQ(rival->currBlock.get(), lane->GetBlock(0));
  platform::Vec3 above = lane->GetBlock(0)->object().position() + platform::Vec3{0, 0.5f, 0};
  EXPECT_NEAR(platform::Length(rival->object().position() - above), 0, 1e-5f);
  EXPECT_FLOAT_EQ(rival->minMoveDelay, levels_[1]->minMoveDelay);
  EXPECT_FLOAT_EQ(rival->maxMoveDelay, 4);
  EXPECT_FLOAT_EQ(rival->accuracy, 1);
  // The rival shares the build's own list: neither the asset's nor the controller's copy.
  game::GameController* gc = game::GameController::instance();
  // These two lines compare pointers, the next compares contents: an equal list in separate
  // storage is what passes.
  EXPECT_NE(rival->avoidIndices, levels_[1]->avoidIndices);
  EXPECT_NE(rival->avoidIndices, gc->currLevelData->avoidIndices);
  EXPECT_EQ(*rival->avoidIndices, std::vector<int32_t>{1});
  // Whatever the rival does with its list, the loaded asset keeps its own.
  rival->avoidIndices->push_back(7);
  EXPECT_EQ(*levels_[1]->avoidIndices, std::vector<int32_t>{1});
  EXPECT_FLOAT_EQ(levels_[1]->accuracy, 1);
  EXPECT_FLOAT_EQ(levels_[1]->minMoveDelay, 1.5f);
}

TEST_F(LevelBuildTest, InitSharesTheAvoidListItself) {
  MakeLevels(1);
  LoadScene();
  // Changing accuracy on a copy shows which object Init reads: the rival takes 0.25 while
  // levels_[0] stays at 1.
  game::LevelData copy(*levels_[0]);
  copy.accuracy = 0.25f;
  copy.Init();
  auto* rival = scene().FindFirst<game::AIPlayerController>();
  ASSERT_TRUE(rival);
  EXPECT_EQ(rival->avoidIndices, copy.avoidIndices);
  EXPECT_FLOAT_EQ(rival->accuracy, 0.25f);
  EXPECT_FLOAT_EQ(levels_[0]->accuracy, 1);
}

}  // namespace
}  // namespace flow_test
