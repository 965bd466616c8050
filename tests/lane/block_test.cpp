#include "lane/block.h"

#include <gtest/gtest.h>

#include <string>

#include "lane/block_manager.h"
#include "lane_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"

namespace lane_test {
namespace {

using game::BlockType;

class BlockTest : public LaneFixture {
 protected:
  struct Landed {
    game::PlayerController& racer;
    platform::SceneObject& block;
  };
  /// A racer that has just landed on the Broken block 4 of an eight-block lane.
  Landed LandOnBrokenBlock() {
    auto kinds = Lane(8);
    kinds[4] = BlockType::Broken;
    game::BlockManager& lane = MakeLane(kinds);
    game::PlayerController& racer = MakeRacer(lane, 3);
    platform::SceneObject& block = lane.GetBlock(4)->object();
    RunFrames(1);  // first frames
    racer.JumpStep(1);
    RunUntilIdle(racer);
    return {racer, block};
  }
};

struct LandingCase {
  BlockType kind;
  int settledIndex;  // where the racer stands once everything the landing started is over
  bool kills;
  bool dips;
};

TEST_F(BlockTest, EachKindActsOnTheRacerThatLands) {
  const LandingCase cases[] = {
      {BlockType::Empty, 4, false, true},   {BlockType::Jumper, 4, false, true},
      {BlockType::Bonus, 4, false, true},   {BlockType::Bomb, 1, true, true},
      {BlockType::Death, 1, true, true},    {BlockType::Plus_1, 5, false, true},
      {BlockType::Plus_2, 6, false, true},  {BlockType::Plus_3, 7, false, true},
      {BlockType::Minus_1, 3, false, true}, {BlockType::Minus_2, 2, false, true},
      {BlockType::Minus_3, 1, false, true}, {BlockType::Broken, 4, false, false},
  };
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(std::string(platform::EnumNames<BlockType>::kNames[static_cast<int>(c.kind)]));
    scene().Clear();
    auto kinds = Lane(10);
    kinds[4] = c.kind;
    game::BlockManager& lane = MakeLane(kinds);
    game::PlayerController& racer = MakeRacer(lane, 3);
    game::Block& landing = *lane.GetBlock(4);

    RunFrames(1);  // first frames
    racer.JumpStep(1);
    RunUntilIdle(racer);
    // The landing frame: the block has been activated.
    EXPECT_EQ(landing.object().position(), (platform::Vec3{0, 0, 8})) << "the dip starts after this frame";
    EXPECT_EQ(RacerAccess::Mesh(racer)->enabled(), !c.kills);
    RunFrames(3);
    if (c.dips) {
      EXPECT_LT(landing.object().position().y, -0.01f);
    }
    RunSeconds(0.3f);
    EXPECT_NEAR(landing.object().position().y, c.kind == BlockType::Broken ? -0.1f : 0, 1e-4f);

    RunSeconds(2);
    RunUntilIdle(racer);
    EXPECT_EQ(IndexOf(racer), c.settledIndex);
    EXPECT_TRUE(RacerAccess::Mesh(racer)->enabled());
    EXPECT_EQ(racer.canMove, c.kind != BlockType::Broken) << "only a shattering block keeps the racer held";
  }
}

TEST_F(BlockTest, BrokenBlockShattersUnderARacerThatStaysAndIsWholeAgainTwoSecondsLater) {
  auto [racer, block] = LandOnBrokenBlock();

  RunSeconds(2.0f);
  EXPECT_TRUE(block.Get<platform::MeshRenderer>()->enabled()) << "still shaking at 2.0 s";
  EXPECT_EQ(scene().Find("Fragments"), nullptr);

  RunSeconds(0.2f);
  EXPECT_FALSE(block.Get<platform::MeshRenderer>()->enabled());
  EXPECT_FALSE(block.Get<platform::BoxCollider>()->enabled());
  EXPECT_FALSE(racer.canMove);
  platform::SceneObject* fragments = scene().Find("Fragments");
  ASSERT_NE(fragments, nullptr);
  ASSERT_EQ(fragments->children().size(), 2u);
  for (platform::SceneObject* f : fragments->children()) EXPECT_NE(f->Get<platform::RigidBody>(), nullptr);

  RunSeconds(1.8f);
  EXPECT_FALSE(block.Get<platform::MeshRenderer>()->enabled()) << "shattered until 4.1 s";
  RunSeconds(0.3f);
  EXPECT_TRUE(block.Get<platform::MeshRenderer>()->enabled());
  EXPECT_TRUE(block.Get<platform::BoxCollider>()->enabled());
  EXPECT_EQ(block.position(), (platform::Vec3{0, 0, 8}));
  EXPECT_FALSE(racer.canMove) << "the restore does not give the racer its move back";
}

TEST_F(BlockTest, BrokenBlockLeftAfterOneSecondNeverShatters) {
  auto [racer, block] = LandOnBrokenBlock();
  RunSeconds(1);
  racer.JumpStep(1);
  EXPECT_EQ(block.position(), (platform::Vec3{0, 0, 8})) << "put back the moment the racer leaves";

  RunSeconds(4);
  EXPECT_EQ(IndexOf(racer), 5);
  EXPECT_TRUE(block.Get<platform::MeshRenderer>()->enabled());
  EXPECT_EQ(scene().Find("Fragments"), nullptr);
  EXPECT_EQ(block.position(), (platform::Vec3{0, 0, 8}));
}

TEST_F(BlockTest, ManagerNumbersBlocksInChildOrderAndStaysInsideTheLane) {
  game::BlockManager& lane = MakeLane({BlockType::Empty, BlockType::Bomb, BlockType::Plus_1});
  ASSERT_EQ(lane.GetLastIndex(), 2);
  for (int i = 0; i <= 2; ++i) {
    EXPECT_EQ(lane.GetBlock(i)->index, i);
    EXPECT_EQ(lane.GetBlock(i)->object().name(), "Block" + std::to_string(i));
    EXPECT_EQ(lane.GetBlockPosition(i), (platform::Vec3{0, 0, kSpacing * static_cast<float>(i)}));
  }
  EXPECT_EQ(lane.GetBlock(-1), lane.GetBlock(0));
  EXPECT_EQ(lane.GetBlock(7), lane.GetBlock(2));

  game::BlockManager& empty = Make("Empty").Add<game::BlockManager>();
  empty.Init();
  EXPECT_EQ(empty.GetLastIndex(), -1);
  EXPECT_EQ(empty.GetBlock(0), nullptr);
}

}  // namespace
}  // namespace lane_test
