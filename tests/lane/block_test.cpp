/*
 * Checks what blocks do to a racer that lands on them, how a Broken block sinks, shakes, shatters
 * and returns, and how the manager numbers a lane. Most tests build a lane, run a frame so the
 * components start, jump a racer from block 3 to block 4, and compare positions and flags at set
 * times after the landing. The Broken timeline is a 0.1 s sink, a 2 s shake, then a shatter that
 * lasts 2 s, so checks sit just before and after 2.1 s and 4.1 s.
 */
#include "lane/block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "lane/block_manager.h"
#include "lane_scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "support/vec_expect.h"

namespace lane_test {
namespace {

using game::BlockType;

class BlockTest : public LaneFixture {
 protected:
  // Both members are references, so a structured binding of the result follows the live objects;
  // it must not outlive a scene clear.
  struct Landed {
    game::PlayerController& racer;
    platform::SceneObject& block;
  };
  /// A racer that has just landed on the Broken block 4 of an eight-block lane at x.
  Landed LandOnBrokenBlock(float x = 0) {
    auto kinds = Lane(8);
    kinds[4] = BlockType::Broken;
    game::BlockManager& lane = MakeLane(kinds, x);
    game::PlayerController& racer = MakeRacer(lane, 3);
    platform::SceneObject& block = lane.GetBlock(4)->object();
    RunFrames(1);  // first frames
    racer.JumpStep(1);
    // Returns on the frame the jump ends, so the times in the calling tests count from the
    // landing.
    RunUntilIdle(racer);
    return {racer, block};
  }
};

struct LandingCase {
  BlockType kind;
  // The landing block is 4, so Plus_2 settles on 6 and Minus_3 on 1. Bomb and Death also bring the
  // racer back to 1.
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
    // This comparison depends on the enum order: kinds that push must start at Plus_1, and a kind
    // without a push must be declared before it.
    if (c.kind >= BlockType::Plus_1) {
      // The push's jump starts inside the landing step, before the landing's own trigger.
      const platform::NameLog& calls = racer.object().Get<platform::Animator>()->calls();
      ASSERT_NE(calls.Recent(1), nullptr);
      // Recent counts back from the newest call, so index 0 is the last one made and the sequence
      // was jump, then land.
      EXPECT_EQ(calls.Recent(0)->nameView(), "land");
      EXPECT_EQ(calls.Recent(1)->nameView(), "jump");
    }
    // The landing frame: the block has been activated.
    EXPECT_EQ(landing.object().position(), (platform::Vec3{0, 0, 8})) << "the dip starts after this frame";
    EXPECT_EQ(RacerAccess::Mesh(racer)->enabled(), !c.kills);
    RunFrames(3);
    if (c.dips) {
      EXPECT_LT(landing.object().position().y, -0.01f);
    }
    RunSeconds(0.3f);
    // An ordinary dip is over by now, while a Broken block stays sunk at -0.1. Its shake moves it
    // along x and z, so the height can be compared tightly.
    EXPECT_NEAR(landing.object().position().y, c.kind == BlockType::Broken ? -0.1f : 0, 1e-4f);

    // With the 3 frames and 0.3 s above, this reaches about 2.35 s after the landing: a Broken
    // block has shattered but is not yet restored, and pushed or killed racers have settled.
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
  // The template cubes carry only box colliders, so a rigid body on a fragment must have been
  // added when the block shattered.
  for (platform::SceneObject* f : fragments->children()) EXPECT_NE(f->Get<platform::RigidBody>(), nullptr);

  RunSeconds(1.8f);
  EXPECT_FALSE(block.Get<platform::MeshRenderer>()->enabled()) << "shattered until 4.1 s";
  RunSeconds(0.3f);
  EXPECT_TRUE(block.Get<platform::MeshRenderer>()->enabled());
  EXPECT_TRUE(block.Get<platform::BoxCollider>()->enabled());
  // Exact equality shows that both the 0.1 sink and the sideways shake offset are gone.
  EXPECT_EQ(block.position(), (platform::Vec3{0, 0, 8}));
  EXPECT_FALSE(racer.canMove) << "the restore does not give the racer its move back";
}

TEST_F(BlockTest, BrokenBlockFragmentsTakeTheBlocksPlacementAndScale) {
  auto [racer, block] = LandOnBrokenBlock(3);
  // The changes come after the landing but before the shatter, so the fragments must read the
  // block's placement at the moment it breaks. Uneven scale values reveal swapped or ignored axes.
  block.SetLocalScale({1.2f, 0.6f, 1.4f});
  block.SetRotation(platform::Quat::Euler({0, 30, 0}));
  RunSeconds(2.2f);
  platform::SceneObject* fragments = scene().Find("Fragments");
  ASSERT_NE(fragments, nullptr);
  EXPECT_EQ(fragments->localScale(), (platform::Vec3{1.2f, 0.6f, 1.4f}));
  EXPECT_EQ(fragments->rotation(), block.rotation());
  testing_support::ExpectNear(fragments->position(), block.position());
  // The tolerance leaves room for the sideways shake around x = 3.
  EXPECT_NEAR(fragments->position().x, 3, 0.11f) << "where the block shook, not at the origin";
}

TEST_F(BlockTest, BrokenBlockShakeBuildsUpOnAnInExpoCurve) {
  auto [racer, block] = LandOnBrokenBlock(3);
  const platform::Vec3 rest{3, -0.1f, 8};
  auto swing = [&] {
    platform::Vec3 d = block.position() - rest;
    // The larger of the two sideways offsets is used; height is left out because the sink alone
    // sets it.
    return std::max(std::abs(d.x), std::abs(d.z));
  };
  RunSeconds(0.1f);  // the sink
  float early = 0, late = 0;
  for (int f = 0; f < 30; ++f, RunFrames(1)) early = std::max(early, swing());  // first 0.5 s of 2
  // 30 + 85 frames are about 1.92 s of the 2 s shake, so sampling stops before the shatter. On the
  // usual in-expo curve 2^(10(t - 1)), the strength is about 0.006 at 0.5 s and 0.75 here.
  for (int f = 0; f < 85; ++f, RunFrames(1)) late = std::max(late, swing());
  EXPECT_LT(early, 0.02f) << "barely moving at first";
  EXPECT_GT(late, 0.05f) << "full swing near the end";
}

TEST_F(BlockTest, BrokenBlockWithNobodyOnItSettlesBackWhereItWas) {
  auto kinds = Lane(6);
  kinds[2] = BlockType::Broken;
  game::BlockManager& lane = MakeLane(kinds, -4);
  platform::SceneObject& block = lane.GetBlock(2)->object();
  RunFrames(1);
  // Activated by hand with no racer in the lane, so the shake runs its full course but must not
  // end in a shatter.
  lane.GetBlock(2)->Activate();
  RunSeconds(1);
  EXPECT_NE(block.position(), (platform::Vec3{-4, 0, 4})) << "sunk and shaking";
  RunSeconds(1.2f);
  EXPECT_EQ(block.position(), (platform::Vec3{-4, 0, 4}));
  EXPECT_TRUE(block.Get<platform::MeshRenderer>()->enabled());
  EXPECT_EQ(scene().Find("Fragments"), nullptr);
}

TEST_F(BlockTest, BrokenBlockLeftAfterOneSecondNeverShatters) {
  auto [racer, block] = LandOnBrokenBlock();
  RunSeconds(1);
  racer.JumpStep(1);
  // No frame runs between the jump and this check, so the block has to be put back inside JumpStep
  // itself.
  EXPECT_EQ(block.position(), (platform::Vec3{0, 0, 8})) << "put back the moment the racer leaves";

  // Five seconds after the landing, both the shatter and the restore times have passed, so a shake
  // left running would have shown.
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
  // Indices outside the lane are clamped to its ends: -1 gives block 0 and 7 gives block 2.
  EXPECT_EQ(lane.GetBlock(-1), lane.GetBlock(0));
  EXPECT_EQ(lane.GetBlock(7), lane.GetBlock(2));

  game::BlockManager& empty = Make("Empty").Add<game::BlockManager>();
  empty.Init();
  // With no blocks the last index is -1 and there is nothing to clamp to, so callers must expect
  // null.
  EXPECT_EQ(empty.GetLastIndex(), -1);
  EXPECT_EQ(empty.GetBlock(0), nullptr);
}

}  // namespace
}  // namespace lane_test
