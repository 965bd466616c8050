/*
 * Checks when a computer-run racer jumps and which block it picks. Timing tests run frames and
 * watch playerState or the block index, while targeting tests call Move directly and read the
 * chosen block from the trace. Moves on the timed path need canMove, which a test sets by hand or
 * FirstMoveMessenger sets after the player's first jump.
 */
#include "lane/ai_player_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "lane/first_move_messenger.h"
#include "lane_scene.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"

namespace lane_test {
namespace {

using game::AIPlayerController;
using game::PLAYER_STATE;

class AIPlayerControllerTest : public LaneFixture {
 protected:
  /// The targets of `trials` moves from block `from`, each jump cut short so the rival stays put.
  std::multiset<int> MoveTargets(AIPlayerController& rival, int trials) {
    RunFrames(1);  // the lane's colliders are in the physics world
    TraceLog trace;
    for (int i = 0; i < trials; ++i) {
      rival.Move();
      // The jump has already been traced by the time its tween is killed, so the target is known
      // although the racer never arrives, and the next trial starts from the same block.
      host().tweens().KillAll(rival.object(), false);
    }
    // A multiset keeps repeated targets, so its size can be compared with the number of trials and
    // a single block's share can be counted.
    std::multiset<int> targets;
    for (const auto& e : trace.Events("jump")) {
      EXPECT_EQ(e["racer"], "rival");
      targets.insert(e["to"].get<int>());
    }
    return targets;
  }
};

TEST_F(AIPlayerControllerTest, WaitsExactlyTheDelayWhenBoundsAreEqual) {
  game::BlockManager& lane = MakeLane(Lane(10), -2);
  auto& rival = MakeRacer<AIPlayerController>(lane, 0, "Rival");
  // Equal bounds take the randomness out of the delay, which makes the jump times predictable:
  // about 0.5, 1.55 and 2.6 s.
  rival.minMoveDelay = rival.maxMoveDelay = 0.5f;
  rival.canMove = true;  // released
  const double start = host().time().time;

  std::vector<double> jumps;
  PLAYER_STATE last = rival.playerState;
  for (int frame = 0; frame < 300; ++frame) {
    RunFrames(1);
    // Only the change into JUMPING is recorded; a jump lasts many frames and would otherwise be
    // counted once per frame.
    if (rival.playerState == PLAYER_STATE::JUMPING && last != PLAYER_STATE::JUMPING)
      jumps.push_back(host().time().time - start);
    last = rival.playerState;
  }
  // Each move: the wait, a 0.55 s jump, then the next wait starts after that landing frame.
  ASSERT_GE(jumps.size(), 3u);
  EXPECT_NEAR(jumps[0], 0.5, 2.5 / 60);
  for (size_t i = 1; i < jumps.size(); ++i)
    EXPECT_NEAR(jumps[i] - jumps[i - 1], 1.05, 2.5 / 60) << "move " << i;
}

TEST_F(AIPlayerControllerTest, AvoidsListedBlocksWithFullAccuracy) {
  struct Case {
    int from;
    std::vector<int32_t> avoid;
    std::set<int> allowed;
  };
  // A move covers 1 to 3 blocks, so from block 0 the candidates are 1, 2 and 3, and avoiding 1
  // leaves 2 and 3.
  const Case cases[] = {
      {0, {1}, {2, 3}},
      {0, {1, 3}, {2}},
      {0, {1, 2, 3}, {1, 2, 3}},  // nothing left to avoid into: takes its first draw
      {5, {6}, {6}},              // 2 and 3 are tested as drawn (7, 8), then shortened to the last block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << ", " << c.avoid.size() << " avoided");
    // Clearing the scene destroys the previous lane and rival, so references to them must not be
    // kept from one case to the next.
    scene().Clear();
    game::BlockManager& lane = MakeLane(Lane(7), -2);
    auto& rival = MakeRacer<AIPlayerController>(lane, c.from, "Rival");
    *rival.avoidIndices = c.avoid;
    rival.accuracy = 1;
    std::multiset<int> targets = MoveTargets(rival, 60);
    ASSERT_EQ(targets.size(), 60u);
    for (int t : targets) EXPECT_TRUE(c.allowed.count(t)) << "landed on " << t;
    if (c.allowed.size() > 1) {
      // If three targets are equally likely, the chance of missing a given one in 60 draws is
      // (2/3)^60, about 3 in 100 billion, so this check does not fail by bad luck in practice.
      for (int a : c.allowed) EXPECT_GT(targets.count(a), 0u) << a << " is never chosen";
    }
  }
}

TEST_F(AIPlayerControllerTest, ZeroAccuracyIgnoresTheList) {
  game::BlockManager& lane = MakeLane(Lane(7), -2);
  auto& rival = MakeRacer<AIPlayerController>(lane, 0, "Rival");
  *rival.avoidIndices = {1};
  rival.accuracy = 0;
  EXPECT_GT(MoveTargets(rival, 60).count(1), 0u);
}

TEST_F(AIPlayerControllerTest, NeverMovesBeforeThePlayersFirstMove) {
  game::BlockManager& lane = MakeLane(Lane(10));
  game::BlockManager& rivalLane = MakeLane(Lane(10), -2, "AI Blocks");
  game::PlayerController& player = MakeRacer(lane, 0);
  auto& rival = MakeRacer<AIPlayerController>(rivalLane, 0, "Rival");
  rival.minMoveDelay = rival.maxMoveDelay = 1;
  auto& messenger = Make("Messenger").Add<game::FirstMoveMessenger>();
  messenger.aiPlayerController = &rival;
  messenger.playerController = &player;

  // Ten times the move delay: a rival whose wait ran without canMove would have jumped by now.
  RunSeconds(10);
  EXPECT_EQ(rival.playerState, PLAYER_STATE::IDLE);
  EXPECT_EQ(IndexOf(rival), 0);
  EXPECT_FALSE(rival.canMove);

  player.JumpStep(1);
  // Still inside the 1 s delay, which shows that the wait starts at the release. The next 0.8 s
  // bring the total to 1.7 s, past the delay plus a 0.55 s jump.
  RunSeconds(0.9f);
  EXPECT_EQ(IndexOf(rival), 0);
  RunSeconds(0.8f);
  EXPECT_GT(IndexOf(rival), 0) << "released by the first move, it moves after its delay";
}

TEST_F(AIPlayerControllerTest, FinishedRivalStopsAndAPendingMoveDoesNothing) {
  game::BlockManager& lane = MakeLane(Lane(10), -2);
  auto& rival = MakeRacer<AIPlayerController>(lane, 0, "Rival");
  rival.minMoveDelay = rival.maxMoveDelay = 1;
  rival.canMove = true;
  RunFrames(2);  // the delayed move is waiting
  auto& finish = Make("Finish");
  finish.set_tag("Finish");
  auto& box = finish.Add<platform::BoxCollider>();
  box.isTrigger = true;
  finish.SetPosition({20, 0, 0});  // far away: only the call below counts
  rival.OnTriggerEntered(box);
  EXPECT_EQ(rival.playerState, PLAYER_STATE::FINISHED);
  // Longer than the 1 s delay and a 0.55 s jump together, so the pending move has come due and
  // would show in the block index or the state.
  RunSeconds(3);
  EXPECT_EQ(IndexOf(rival), 0);
  EXPECT_EQ(rival.playerState, PLAYER_STATE::FINISHED);
}

}  // namespace
}  // namespace lane_test
