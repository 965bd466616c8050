/*
 * Drives racers over short lanes built in code and checks where they stand, what state they report
 * and when they may move again. Typically a test builds a lane, puts a racer on a block, runs one
 * frame, asks for a jump and runs frames until the state is no longer JUMPING. Contacts and
 * triggers come from the physics of those frames or from direct calls to the racer's handlers.
 * RaceEndTest adds a game controller, a camera and a rival on its own lane to check who wins, and
 * RacerTypesTest reaches the racer through the type registry.
 */
#include "lane/player_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "lane/death_trigger.h"
#include "lane_scene.h"
#include "platform/content/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"

namespace lane_test {
namespace {

using game::PLAYER_STATE;
using platform::Vec3;

class PlayerControllerTest : public LaneFixture {
 protected:
  /// A death volume 3 units under the lane.
  void MakeDeathZone() {
    platform::SceneObject& volume = Make("DeathZone");
    volume.SetPosition({0, -3, 0});
    auto& box = volume.Add<platform::BoxCollider>();
    box.isTrigger = true;
    // The length of 40 is centred on z 0 and so reaches past the lanes used with it: the last of 8
    // blocks lies at z 14.
    box.size = {4, 1, 40};
    volume.Add<game::DeathTrigger>();
  }
  // The tag serves as the object's name too. The box is a trigger until the caller clears
  // isTrigger to make it solid.
  platform::BoxCollider& MakeTrigger(const char* tag, Vec3 at) {
    platform::SceneObject& o = Make(tag);
    o.set_tag(tag);
    o.SetPosition(at);
    auto& box = o.Add<platform::BoxCollider>();
    box.isTrigger = true;
    box.size = {1, 3, 1};
    return box;
  }
};

TEST_F(PlayerControllerTest, FirstRequestJumpsAndLaterOnesWaitForTheLanding) {
  game::BlockManager& lane = MakeLane(Lane(6));
  game::PlayerController& racer = MakeRacer(lane, 0);
  int fired = 0, late = 0;
  racer.onFirstMoveMade.Subscribe(nullptr, [&] {
    ++fired;
    // Enough late subscribers to move the list while this one runs; the action fires only once.
    for (int k = 0; k < 16; ++k) racer.onFirstMoveMade.Subscribe(nullptr, [&late] { ++late; });
  });
  // canMove starts out false, yet the first request below must still jump.
  ASSERT_FALSE(racer.canMove);

  RunFrames(1);  // first frames
  racer.JumpStep(1);
  EXPECT_EQ(racer.playerState, PLAYER_STATE::JUMPING);
  RunFrames(10);
  racer.JumpStep(2);  // mid-jump: dropped, not queued
  RunUntilIdle(racer);
  // The extra second gives a wrongly queued request time to run: the dropped jump of 2 would have
  // carried the racer on from block 1 to block 3.
  RunSeconds(1);
  EXPECT_EQ(IndexOf(racer), 1);
  EXPECT_EQ(racer.object().position(), lane.GetBlockPosition(1) + Vec3(0, 0.5f, 0));

  racer.JumpStep(2);
  RunUntilIdle(racer);
  EXPECT_EQ(IndexOf(racer), 3);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(late, 0) << "subscribed during the only call";
}

TEST_F(PlayerControllerTest, FirstMoveStopsWhenASubscriberHoldsTheRacer) {
  game::BlockManager& lane = MakeLane(Lane(6));
  game::PlayerController& racer = MakeRacer(lane, 0);
  racer.onFirstMoveMade.Subscribe(nullptr, [&racer] { racer.canMove = false; });
  RunFrames(1);  // first frames
  racer.JumpStep(1);
  EXPECT_TRUE(racer.firstMoveMade);
  EXPECT_EQ(racer.playerState, PLAYER_STATE::IDLE);
  // The first request has already set firstMoveMade, so this one is an ordinary later request, and
  // canMove alone must hold it back.
  racer.JumpStep(1);
  RunSeconds(1);
  EXPECT_EQ(IndexOf(racer), 0) << "held until something lets it move again";
}

TEST_F(PlayerControllerTest, AJumpArcsTwoUnitsAboveItsPathWhateverItsLength) {
  for (int length : {1, 3}) {
    SCOPED_TRACE(length);
    // Clearing the scene destroys the last round's lane and racer, so both are built anew and no
    // reference to them may outlive its round.
    scene().Clear();
    game::BlockManager& lane = MakeLane(Lane(6), 5);
    game::PlayerController& racer = MakeRacer(lane, 1);
    RunFrames(1);  // first frames
    const float start = racer.object().position().y;
    racer.JumpStep(length);
    float peak = start;
    int frames = 0;
    // The limit of 120 frames, two seconds, ends the loop even if the jump never lands; the
    // duration check below then fails.
    for (; racer.playerState == PLAYER_STATE::JUMPING && frames < 120; ++frames) {
      RunFrames(1);
      peak = std::max(peak, racer.object().position().y);
    }
    // The height is sampled once a frame and can miss the exact top of the arc, hence the
    // tolerance.
    EXPECT_NEAR(peak - start, 2.0f, 0.02f);
    // 0.55 s is 33 frames at 60 a second, and the margin of one and a half frames accepts 32 to
    // 34.
    EXPECT_NEAR(frames / 60.0f, 0.55f, 1.5f / 60) << "one jump lasts jumpDuration";
    EXPECT_EQ(racer.object().position(), lane.GetBlockPosition(1 + length) + Vec3(0, 0.5f, 0));
  }
}

TEST_F(PlayerControllerTest, JumpsEndOnTheLane) {
  // `fixed` is what FixInput makes of the request and `lands` is the block reached. They differ in
  // kind: FixInput shortens only jumps past the end, so 3 from block 4 of 0 to 5 becomes 1, while
  // -3 from block 1 passes unchanged and the jump itself stops at block 0.
  struct Case {
    int from, request, fixed, lands;
  };
  const Case cases[] = {
      {4, 3, 1, 5},    // second-to-last: shortened to the last block
      {5, 3, 0, 5},    // on the last block: a jump in place
      {3, 2, 2, 5},    // exactly to the end
      {1, -3, -3, 0},  // pushed back past the start: lands on block 0
      {2, -2, -2, 0},
      {4, INT32_MAX, 1, 5},  // a count from content at the int limit must not overflow
      {2, INT32_MIN, INT32_MIN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.request);
    scene().Clear();
    game::BlockManager& lane = MakeLane(Lane(6));
    game::PlayerController& racer = MakeRacer(lane, c.from);
    // FixInput is asked before the jump because its answer depends on the block the racer stands
    // on.
    EXPECT_EQ(RacerAccess::Fix(racer, c.request), c.fixed);
    RunFrames(1);  // first frames
    racer.JumpStep(c.request);
    RunUntilIdle(racer);
    EXPECT_EQ(IndexOf(racer), c.lands);
    EXPECT_EQ(racer.playerState, PLAYER_STATE::IDLE);
    EXPECT_TRUE(racer.canMove);
  }
}

TEST_F(PlayerControllerTest, KilledRacerReturnsThreeBlocksBackAfterAPause) {
  struct Case {
    int at, back;
  };
  // Three blocks back from 7 is 4 and from 3 is 0; from 2 it would be -1, so the return stops at
  // block 0, as it does from 0.
  for (const Case c : {Case{7, 4}, Case{3, 0}, Case{2, 0}, Case{0, 0}}) {
    SCOPED_TRACE(testing::Message() << "killed on " << c.at);
    scene().Clear();
    // A recorder made for each case keeps the counts of one death and one respawn below from
    // adding up over the loop.
    TraceLog trace;
    game::BlockManager& lane = MakeLane(Lane(9));
    game::PlayerController& racer = MakeRacer(lane, c.at);
    RunFrames(1);       // first frames
    // The jump in place also leaves canMove true, so the false seen after Kill is the work of Kill
    // and not the starting value.
    racer.JumpStep(0);  // first move made, standing still
    RunUntilIdle(racer);

    racer.Kill();
    EXPECT_FALSE(racer.canMove);
    EXPECT_FALSE(RacerAccess::Mesh(racer)->enabled());
    // The checks at 1.7 s and 1.8 s bracket the pause: the racer is still held on its old block at
    // the first and is back in play at the second.
    RunSeconds(1.7f);
    EXPECT_FALSE(racer.canMove);
    EXPECT_EQ(IndexOf(racer), c.at);
    RunSeconds(0.1f);
    EXPECT_TRUE(racer.canMove);
    EXPECT_TRUE(RacerAccess::Mesh(racer)->enabled());
    EXPECT_EQ(IndexOf(racer), c.back);
    EXPECT_EQ(racer.object().position(), lane.GetBlockPosition(c.back) + Vec3(0, 0.5f, 0));
    EXPECT_EQ(racer.playerState, PLAYER_STATE::IDLE);

    auto deaths = trace.Events("death");
    auto respawns = trace.Events("respawn");
    ASSERT_EQ(deaths.size(), 1u);
    ASSERT_EQ(respawns.size(), 1u);
    EXPECT_EQ(deaths[0]["block"], c.at);
    EXPECT_EQ(respawns[0]["block"], c.back);
  }
}

TEST_F(PlayerControllerTest, RacerOnAShatteredBlockFallsIntoTheDeathVolumeAndReturns) {
  auto kinds = Lane(8);
  kinds[5] = game::BlockType::Broken;
  game::BlockManager& lane = MakeLane(kinds);
  game::PlayerController& racer = MakeRacer(lane, 4);
  MakeDeathZone();
  RunFrames(1);
  racer.JumpStep(1);
  RunUntilIdle(racer);
  // One second after the landing the block is cracked but whole, so the racer must still stand at
  // its normal height of 0.5.
  RunSeconds(1.0f);
  EXPECT_NEAR(racer.object().position().y, 0.5f, 1e-4f) << "a whole block holds the racer";

  RunSeconds(1.5f);  // shattered at 2.1 s after the landing: the racer drops
  EXPECT_LT(racer.object().position().y, 0.4f);
  // Movement is already barred during the fall, before the death volume has done anything.
  EXPECT_FALSE(racer.canMove);
  RunSeconds(1.0f);  // well inside the volume by now, and held there while dead
  EXPECT_FALSE(RacerAccess::Mesh(racer)->enabled());
  RunSeconds(1.8f);
  EXPECT_EQ(IndexOf(racer), 2) << "three blocks behind the block it fell from";
  EXPECT_EQ(racer.object().position(), lane.GetBlockPosition(2) + Vec3(0, 0.5f, 0));
  EXPECT_TRUE(racer.canMove);
  // Half a second more would show a fall that carried on after the return.
  RunSeconds(0.5f);
  EXPECT_EQ(racer.object().position(), lane.GetBlockPosition(2) + Vec3(0, 0.5f, 0)) << "and stands there";
}

// The race camera does not dive after a racer whose block shattered: it holds while the racer falls
// and follows again once the racer is back on the lane.
TEST_F(PlayerControllerTest, TheCamerasHoldWhileThePlayersRacerFalls) {
  // MakeGame sets `camera`, so it has to run before the camera is given the racer to follow.
  game::GameController& game = MakeGame();
  auto kinds = Lane(8);
  kinds[5] = game::BlockType::Broken;
  game::BlockManager& lane = MakeLane(kinds);
  game::PlayerController& racer = MakeRacer(lane, 4);
  camera->follow = &racer.object();
  MakeDeathZone();
  RunFrames(1);
  game.SetGameState(game::GAME_STATE::LEVEL_PLAYING);
  racer.JumpStep(1);
  RunUntilIdle(racer);
  RunSeconds(1.0f);
  EXPECT_EQ(camera->follow, &racer.object()) << "standing on the cracked block";
  RunSeconds(1.2f);  // shattered at 2.1 s: the first fall steps
  // The two bounds prove that the racer is falling but has not reached the death volume. That
  // matters because dying there stops the cameras as well, and the null `follow` below must come
  // from the fall alone.
  ASSERT_LT(racer.object().position().y, 0.49f);
  ASSERT_GT(racer.object().position().y, -2.0f) << "still above the death volume";
  EXPECT_EQ(camera->follow, nullptr) << "the cameras hold from the first step of the fall";
  RunSeconds(3.0f);
  EXPECT_EQ(IndexOf(racer), 2);
  EXPECT_EQ(camera->follow, &racer.object()) << "back on the lane, followed again";
}

TEST_F(PlayerControllerTest, JumpingRacerKnocksTheOtherThreeBlocksBack) {
  TraceLog trace;
  game::BlockManager& lane = MakeLane(Lane(6));
  game::PlayerController& jumper = MakeRacer(lane, 0);
  game::PlayerController& other = MakeRacer(lane, 2, "Other");
  auto& jumperBody = *jumper.object().Get<platform::CapsuleCollider>();
  auto& otherBody = *other.object().Get<platform::CapsuleCollider>();

  // The handler is called directly, with the racer's own collider first, so the moment of contact
  // is exact and does not hang on the physics.
  jumper.OnContactBegan({&jumperBody, &otherBody, {}, {}});  // standing: no bump
  EXPECT_EQ(IndexOf(other), 2);

  RunFrames(1);  // first frames
  jumper.JumpStep(1);
  RunFrames(10);
  jumper.OnContactBegan({&jumperBody, &otherBody, {}, {}});
  // Three back from block 2 would be -1, so the other racer stops at block 0. It gets there within
  // the call, with no frame run in between.
  EXPECT_EQ(IndexOf(other), 0);
  EXPECT_EQ(other.object().position(), lane.GetBlockPosition(0) + Vec3(0, 0.5f, 0));
  EXPECT_EQ(jumper.playerState, PLAYER_STATE::JUMPING);

  RunUntilIdle(jumper);
  RunSeconds(1);
  EXPECT_EQ(IndexOf(jumper), 1) << "a fresh one-block jump from the block it took off from";
  // The count takes in both racers, so it also shows that the one knocked back moves without a
  // landing of its own.
  EXPECT_EQ(trace.Events("land").size(), 1u) << "the interrupted jump never lands";
}

TEST_F(PlayerControllerTest, PushJumpReadsIdleSoABumpDuringItIsIgnored) {
  auto kinds = Lane(8);
  kinds[1] = game::BlockType::Plus_2;
  game::BlockManager& lane = MakeLane(kinds);
  game::PlayerController& pushed = MakeRacer(lane, 0);
  game::PlayerController& other = MakeRacer(lane, 6, "Other");
  other.object().SetPosition({10, 0.5f, 12});  // out of the way: only the contact below reaches it
  RunFrames(1);                                // first frames
  pushed.JumpStep(1);
  // RunUntilIdle returns at the first landing, since a push jump does not read as JUMPING. It
  // cannot be used to wait for the push to end, which is why a full second is run further down.
  RunUntilIdle(pushed);  // landed on Plus_2: the push jump is under way
  RunFrames(5);
  EXPECT_EQ(pushed.playerState, PLAYER_STATE::IDLE);
  EXPECT_FALSE(pushed.canMove);
  pushed.OnContactBegan({pushed.object().Get<platform::CapsuleCollider>(),
                         other.object().Get<platform::CapsuleCollider>(),
                         {},
                         {}});
  // A bump would have sent the other racer from block 6 to block 3.
  EXPECT_EQ(IndexOf(other), 6);
  RunSeconds(1);
  // Block 1 plus the push of 2 gives block 3, where canMove comes back.
  EXPECT_EQ(IndexOf(pushed), 3);
  EXPECT_TRUE(pushed.canMove);
}

TEST_F(PlayerControllerTest, RacersThatTouchMidJumpBump) {
  game::BlockManager& lane = MakeLane(Lane(6));
  game::PlayerController& jumper = MakeRacer(lane, 0);
  game::PlayerController& other = MakeRacer(lane, 1, "Other");
  RunFrames(1);
  jumper.JumpStep(1);  // comes down onto the other racer, over block 1, and restarts from there
  RunSeconds(1);
  EXPECT_EQ(IndexOf(other), 0);
  EXPECT_EQ(other.object().position(), lane.GetBlockPosition(0) + Vec3(0, 0.5f, 0));
  RunUntilIdle(jumper);
  // The bump came over block 1, so the fresh one-block jump ends at 1 + 1 = 2 instead of the block
  // first aimed at.
  EXPECT_EQ(IndexOf(jumper), 2);
}

TEST_F(PlayerControllerTest, BumpIgnoresBodiesThatAreNotRacersAndStaysOnTheLaneAtItsEnd) {
  game::BlockManager& lane = MakeLane(Lane(4));
  game::PlayerController& jumper = MakeRacer(lane, 3);
  game::PlayerController& other = MakeRacer(lane, 3, "Other");
  // Only the body moves away; currBlock stays at block 3, and the knock back is counted from
  // there.
  other.object().SetPosition({10, 0.5f, 6});  // out of the way: only the contacts below reach the jumper
  auto& jumperBody = *jumper.object().Get<platform::CapsuleCollider>();
  auto& wall = MakeTrigger("Obstacle", {5, 0, 0});
  // Made solid, so it stands for a body that a racer could really hit, but without a
  // PlayerController.
  wall.isTrigger = false;

  RunFrames(1);        // first frames
  jumper.JumpStep(1);  // on the last block: in place
  RunFrames(5);
  jumper.OnContactBegan({&jumperBody, &wall, {}, {}});
  EXPECT_EQ(IndexOf(other), 3);
  jumper.OnContactBegan({&jumperBody, other.object().Get<platform::CapsuleCollider>(), {}, {}});
  // Three back from block 3 is exactly block 0. The jumper's restarted jump is cut to nothing by
  // the lane's end, so it comes down on block 3 again.
  EXPECT_EQ(IndexOf(other), 0);
  RunUntilIdle(jumper);
  EXPECT_EQ(IndexOf(jumper), 3);
  EXPECT_EQ(jumper.object().position(), lane.GetBlockPosition(3) + Vec3(0, 0.5f, 0));
}

TEST_F(PlayerControllerTest, OnlyTheFinishTriggerFinishesTheRacer) {
  game::BlockManager& lane = MakeLane(Lane(5));
  game::PlayerController& racer = MakeRacer(lane, 0);
  MakeTrigger("Obstacle", lane.GetBlockPosition(1) + Vec3{0, 1, 0});
  MakeTrigger("Finish", lane.GetBlockPosition(3) + Vec3{0, 1, 0});

  RunFrames(1);  // first frames
  racer.JumpStep(1);
  RunUntilIdle(racer);
  // A few frames after the landing let an overlap with the trigger be reported before the state is
  // read.
  RunFrames(3);
  EXPECT_EQ(racer.playerState, PLAYER_STATE::IDLE);

  racer.JumpStep(2);
  // The wait also ends on FINISHED, as it runs only while the state is JUMPING.
  RunUntilIdle(racer);
  RunFrames(3);
  EXPECT_EQ(racer.playerState, PLAYER_STATE::FINISHED);
  racer.JumpStep(1);
  RunSeconds(1);
  EXPECT_EQ(IndexOf(racer), 3) << "a finished racer stays where it finished";
}

}  // namespace
}  // namespace lane_test

namespace lane_test {
namespace {

using game::GAME_STATE;
using game::PLAYER_STATE;
using platform::Vec3;

class RaceEndTest : public LaneFixture {
 protected:
  RaceEndTest()
      : game(MakeGame()),
        lane(MakeLane(Lane(6))),
        rivalLane(MakeLane(Lane(6), -2, "AI Blocks")),
        player(MakeRacer(lane, 0)),
        rival(MakeRacer<game::AIPlayerController>(rivalLane, 0, "Rival")) {
    finish = &Make("Finish").Add<platform::BoxCollider>();
    finish->object().set_tag("Finish");
    // Far from both lanes, at x 0 and -2, so no racer touches it in passing and arrivals happen
    // only when a test calls OnTriggerEntered.
    finish->object().SetPosition({20, 0, 0});
    finish->isTrigger = true;
    camera->follow = &player.object();
    RunFrames(1);
    game.SetGameState(GAME_STATE::LEVEL_PLAYING);
  }
  static bool Dances(game::PlayerController& racer) {
    return racer.object().Get<platform::Animator>()->IsTriggerSet("dance");
  }

  // The references are initialised in the order declared here, whatever the constructor's list
  // says. The racers are built from the lanes, so the lanes must stay above them.
  game::GameController& game;
  game::BlockManager& lane;
  game::BlockManager& rivalLane;
  game::PlayerController& player;
  game::AIPlayerController& rival;
  platform::BoxCollider* finish = nullptr;
};

TEST_F(RaceEndTest, ThePlayersArrivalDecidesTheLevel) {
  struct Case {
    const char* name;
    std::vector<bool> arrivals;  // true: the player
    bool playerDances, rivalDances;
    GAME_STATE state;
  };
  // Whoever arrives first dances, but only the player's arrival changes the game state: to
  // LEVEL_BONUS if the player is first and to LEVEL_FAIL if the rival was there before. A rival
  // alone leaves the level playing.
  const Case cases[] = {
      {"player first", {true}, true, false, GAME_STATE::LEVEL_BONUS},
      {"player, then rival", {true, false}, true, false, GAME_STATE::LEVEL_BONUS},
      {"rival, then player", {false, true}, false, true, GAME_STATE::LEVEL_FAIL},
      {"rival only", {false}, false, true, GAME_STATE::LEVEL_PLAYING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's references rule out clearing the scene between cases, so whatever an arrival
    // changes is put back by hand: the finished flag, the game state, the dance triggers and the
    // racers' states.
    game.isFinished = false;
    game.SetGameState(GAME_STATE::LEVEL_PLAYING);
    for (auto* racer : {&player, static_cast<game::PlayerController*>(&rival)}) {
      racer->object().Get<platform::Animator>()->ResetTrigger("dance");
      racer->playerState = PLAYER_STATE::IDLE;
    }
    for (bool isPlayer : c.arrivals) (isPlayer ? player : rival).OnTriggerEntered(*finish);
    EXPECT_TRUE(game.isFinished);
    EXPECT_EQ(Dances(player), c.playerDances);
    EXPECT_EQ(Dances(rival), c.rivalDances);
    EXPECT_EQ(game.gameState, c.state);
    // Every arrival ends as FINISHED, the losing one too.
    for (bool isPlayer : c.arrivals)
      EXPECT_EQ((isPlayer ? player : static_cast<game::PlayerController&>(rival)).playerState,
                PLAYER_STATE::FINISHED);
  }
}

TEST_F(RaceEndTest, DeathVolumeHoldsTheCamerasOnlyForThePlayer) {
  player.JumpStep(3);
  RunUntilIdle(player);
  player.KillDeathTrigger();
  EXPECT_EQ(camera->follow, nullptr) << "the cameras stop following at once";
  platform::SceneObject* burst = scene().Find("DeathBurst");
  ASSERT_NE(burst, nullptr);
  // Compared before any frame runs, while the player is still where it died; after the return its
  // position would be that of block 0.
  EXPECT_EQ(burst->position(), player.object().position() + Vec3(0, 0.5f, 0));
  RunSeconds(1.8f);
  EXPECT_EQ(IndexOf(player), 0);
  EXPECT_EQ(camera->follow, &player.object()) << "and follow the racer again once it is back";

  rival.KillDeathTrigger();
  RunSeconds(1);
  EXPECT_EQ(camera->follow, &player.object()) << "the rival's death leaves the cameras alone";
  // Two seconds in all take the rival past its return, which must not touch the cameras either.
  RunSeconds(1);
  EXPECT_TRUE(RacerAccess::Mesh(rival)->enabled());
  EXPECT_EQ(camera->follow, &player.object());
}

}  // namespace
}  // namespace lane_test

namespace lane_test {
namespace {

class RacerTypesTest : public LaneFixture {};

TEST_F(RacerTypesTest, RivalSharesTheRacerFieldsAndButtonsBindToJumpStep) {
  const platform::TypeInfo* racer = platform::TypeRegistry::Get().Find("PlayerController");
  const platform::TypeInfo* rival = platform::TypeRegistry::Get().Find("AIPlayerController");
  ASSERT_NE(racer, nullptr);
  ASSERT_NE(rival, nullptr);
  EXPECT_EQ(rival->base, racer);
  std::vector<std::string> names;
  rival->ForEachField([&names](const platform::FieldInfo& f) { names.push_back(f.name); });
  // Guards the iterator arithmetic below, which steps back four names from the end.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(names.front(), "onFirstMoveMade");
  // Inherited fields are visited first, so the rival's own four come last.
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"minMoveDelay", "maxMoveDelay", "avoidIndices", "accuracy"}));

  std::vector<std::string> racerFields;
  racer->ForEachField([&racerFields](const platform::FieldInfo& f) { racerFields.push_back(f.name); });
  // The whole list is compared, so adding, renaming or reordering a racer field means changing
  // this list as well.
  EXPECT_EQ(racerFields,
            (std::vector<std::string>{"onFirstMoveMade", "playerState", "currBlock", "cameraIndex",
                                      "easeType", "jumpDuration", "blockManager", "gameController",
                                      "effectController", "cameraController", "rb", "animator", "skinnedMesh",
                                      "canMove", "firstMoveMade", "soundVolume", "audioController"}));

  const platform::MethodInfo* jumpStep = racer->FindMethod("JumpStep");
  ASSERT_NE(jumpStep, nullptr);
  EXPECT_EQ(jumpStep->argType, "int");
  game::BlockManager& lane = MakeLane(Lane(6));
  game::PlayerController& player = MakeRacer(lane, 0);
  RunFrames(1);
  // Calls JumpStep through the registry, as a button bound by name would; the argument's type has
  // to agree with argType.
  jumpStep->invoke(&player, platform::Arg{int32_t{2}});
  RunUntilIdle(player);
  EXPECT_EQ(IndexOf(player), 2);

  const platform::FieldInfo* ease = racer->FindField("easeType");
  ASSERT_NE(ease, nullptr);
  EXPECT_EQ(ease->write(&player), "OutQuad") << "the engine's default curve";
  // Taking the last curve shows that the table of names is not cut short.
  player.easeType = platform::Ease::InOutBounce;
  EXPECT_EQ(ease->write(&player), "InOutBounce") << "curves are named, down to the last";
}

}  // namespace
}  // namespace lane_test
