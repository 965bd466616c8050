/*
 * Drives a wall runner through its hops, its looks ahead for surfaces and obstacles, and its
 * flights from one surface to another. Each test builds a small scene of floors, walls or boxes,
 * starts the level and runs frames, then reads the outcome from the runner_jump and runner_land
 * trace events or from the runner's inner state through Probe. Where only the decision matters the
 * body is kinematic, so the runner stays where it was put. Tests with a table of cases destroy the
 * runner and its props and run one more frame before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/particles/particle_system.h"
#include "support/trace_log.h"
#include "support/vec_expect.h"
#include "wallrun_scene.h"

namespace wallrun_test {
namespace {

using testing_support::ExpectNear;
using testing_support::TraceLog;

class NPCJumpsTest : public WallRunFixture {
 protected:
  /// A runner that neither hops at random nor sees obstacles, with a hop that lands within 0.4 s.
  NPCController& MakeQuietRunner(Vec3 p) {
    NPCController& r = MakeRunner(p);
    r.randomJumpChance = 0;
    // For a body of mass 1, a push of 4 against a gravity of 20 rises for 4 / 20 = 0.2 s and falls
    // for as long, which gives the 0.4 s.
    r.jumpSpeed = 4;
    r.gravity = 20;
    // Both systems are set because the tests read isPlaying on them: the dust shows a hop, the
    // trail a flight.
    r.dustTrailParticles = &r.object().AddChild("Dust").Add<platform::ParticleSystem>();
    r.trailParticles = &r.object().AddChild("Trail").Add<platform::ParticleSystem>();
    return r;
  }
};

TEST_F(NPCJumpsTest, RandomHopsComeEveryThreeSeconds) {
  // The runner covers about 2 * 9.2 = 18.4 units, so the floor has to be long enough to keep it
  // grounded at each tick.
  MakeFloor(0, 200);
  NPCController& runner = MakeQuietRunner({kX, 1, kZ});
  runner.randomJumpChance = 1;
  runner.moveSpeed = 2;
  TraceLog trace;
  StartLevel();
  const double start = 2.0 / 60;  // the press frame is the first that counts
  RunSeconds(9.2f);
  auto hops = trace.Events("runner_jump");
  ASSERT_EQ(hops.size(), 3u);
  for (size_t i = 0; i < hops.size(); ++i) {
    EXPECT_EQ(hops[i]["kind"], "hop");
    // The hops are due 3, 6 and 9 s after the start, and the next one only at 12 s. The third may
    // be three frames late by then, so four frames of tolerance leave one to spare.
    EXPECT_NEAR(hops[i]["t"].get<double>() - start, 3.0 * static_cast<double>(i + 1), 4.0 / 60)
        << "a frame late at most per cycle: the timer sums frames of 1/60 s in floats";
  }
}

TEST_F(NPCJumpsTest, HopIsRefusedWhenAirborneOrOutOfPlay) {
  MakeFloor();
  struct Case {
    bool grounded;
    NPC_STATE state;
    bool hops;
  } cases[] = {{true, NPC_STATE::PLAY, true},
               {false, NPC_STATE::PLAY, false},
               {true, NPC_STATE::FINISH, false},
               {true, NPC_STATE::DANCE, false},
               {true, NPC_STATE::DEATH, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});
    Body(runner).isKinematic = true;
    RunFrames(1);
    // Written after the frame, with no frame between here and Jump, so the hop is judged on
    // exactly the values of the case.
    Probe::grounded(runner) = c.grounded;
    Probe::state(runner) = c.state;
    Probe::Jump(runner);
    EXPECT_EQ(Probe::locked(runner), c.hops);
    EXPECT_EQ(runner.dustTrailParticles->isPlaying(), c.hops);
    // An accepted hop clears the grounded flag at once; a refused one leaves it as it was.
    EXPECT_EQ(Probe::grounded(runner), c.grounded && !c.hops);
    EXPECT_EQ(Probe::pendingHop(runner), c.hops) << "the impulse waits for the end of the frame";
    scene().Destroy(runner.object());
    RunFrames(1);
  }
}

TEST_F(NPCJumpsTest, TheRandomTickStartsOverWhetherOrNotItHopsAndIgnoresTheLock) {
  MakeFloor();
  struct Case {
    const char* what;
    float chance;
    bool locked;
    bool grounded;
    size_t hops;
  } cases[] = {
      {"drawn out", 0, false, true, 0},
      {"airborne: refused", 1, true, false, 0},
      {"locked but grounded", 1, true, true, 1},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});
    Body(runner).isKinematic = true;
    runner.randomJumpChance = c.chance;
    RunFrames(2);
    ASSERT_TRUE(Probe::grounded(runner));
    // The 10 s lock outlasts the 4 s loop below. A locked runner keeps the ground flag it had, so
    // the false set on the next line holds until the tick comes; without the lock the ground check
    // could restore it.
    if (c.locked) Probe::Lock(runner, 10);
    Probe::grounded(runner) = c.grounded;
    TraceLog trace;
    float last = Probe::randomTimer(runner);
    int frames = 0;
    for (; frames < 240; ++frames) {
      RunFrames(1);
      // A timer that reads lower than in the frame before has started over. If it never does,
      // frames ends at 240 and the check below fails.
      if (Probe::randomTimer(runner) < last) break;
      last = Probe::randomTimer(runner);
    }
    // Two of the 180 frames of the 3 s ran before the count began, hence 178.
    EXPECT_NEAR(frames, 3 * 60 - 2, 2) << "the tick comes after 3 s and starts the timer over";
    EXPECT_EQ(trace.Events("runner_jump").size(), c.hops);
    scene().Destroy(runner.object());
    RunFrames(1);
  }
}

TEST_F(NPCJumpsTest, HopPushesAlongTheUpAxisByJumpSpeedOverMass) {
  MakeFloor();
  NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});
  Body(runner).mass = 2;
  StartLevel();
  RunFrames(10);
  ASSERT_TRUE(Probe::grounded(runner));
  Probe::Jump(runner);
  RunFrames(1);  // the impulse goes in at the end of this frame's step
  // The push of 4 on a mass of 2 gives 2 units per second. Gravity has not yet acted on it: a
  // single frame would take off 20 / 60 = 0.33, far more than the tolerance.
  EXPECT_NEAR(Body(runner).velocity().y, runner.jumpSpeed / 2, 1e-3f);
  EXPECT_EQ(runner.animator->GetBool("jump"), true);
  RunSeconds(0.1f);
  EXPECT_FALSE(runner.dustTrailParticles->isPlaying()) << "the dust shows for 0.1 s";
  EXPECT_FALSE(Probe::locked(runner));
}

TEST_F(NPCJumpsTest, AHopDuringALongLockEndsItWithItsOwnShortOne) {
  MakeFloor();
  NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});
  Body(runner).isKinematic = true;
  StartLevel();
  RunFrames(2);
  Probe::Lock(runner, 1);
  RunSeconds(0.5f);
  ASSERT_TRUE(Probe::locked(runner));
  ASSERT_TRUE(Probe::grounded(runner)) << "the lock kept the ground it had";
  // Halfway through the 1 s lock. The checks follow 0.05 s and 0.15 s after the hop, and at the
  // second one the old lock would still have about 0.35 s to go.
  Probe::Jump(runner);
  RunSeconds(0.05f);
  EXPECT_TRUE(Probe::locked(runner));
  RunSeconds(0.1f);
  EXPECT_FALSE(Probe::locked(runner)) << "0.1 s after the hop, though the 1 s lock has not run out";
}

TEST_F(NPCJumpsTest, LookAheadHopsOrLocksByIntelligence) {
  struct Case {
    float intelligence;
    const char* firstJump;  // "" for none
  } cases[] = {{0, ""}, {1, "hop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.intelligence);
    platform::SceneObject& floor = MakeFloor(0, 12);
    platform::SceneObject& wall = MakeWallAhead(12, 1);
    TraceLog trace;
    NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});  // the wall comes into view after 5 units
    runner.moveSpeed = 3;
    runner.intelligence = c.intelligence;
    StartLevel();
    int lockedFrames = 0, firstLock = 0;  // frames locked in all, and in the first lock alone
    bool firstEnded = false;
    // At 3 units per second the wall comes into view after about 100 frames, so 240 frames hold
    // the whole first lock of 60 and the start of the next. The loop ends early at the first jump.
    for (int i = 0; i < 240 && trace.Events("runner_jump").empty(); ++i) {
      RunFrames(1);
      lockedFrames += Probe::locked(runner);
      if (Probe::locked(runner) && !firstEnded) ++firstLock;
      // Set on the first unlocked frame after a lock has begun; from then on firstLock stays fixed
      // while lockedFrames goes on counting.
      firstEnded |= firstLock > 0 && !Probe::locked(runner);
    }
    auto jumps = trace.Events("runner_jump");
    if (*c.firstJump) {
      ASSERT_FALSE(jumps.empty());
      EXPECT_EQ(jumps[0]["kind"], c.firstJump);
    } else {
      EXPECT_TRUE(jumps.empty()) << "never hops, and stays grounded so never flies";
      EXPECT_EQ(firstLock, 60) << "a refusal locks for a second";
      EXPECT_GT(lockedFrames, firstLock) << "and the next look locks again";
      EXPECT_TRUE(Probe::grounded(runner));
    }
    scene().Destroy(runner.object());
    scene().Destroy(floor);
    scene().Destroy(wall);
    RunFrames(1);
  }
}

// The look-ahead ray leaves at head height (halfHeight + headRayOffset above the centre) and reaches
// aiJumpRange; the ledge spans 0.5 to 1.5 above the runner's centre.
TEST_F(NPCJumpsTest, LookAheadRayLeavesAtHeadHeightAndReachesAiJumpRange) {
  MakeFloor();
  // The ray starts 1 + offset above the centre: 1.4 still meets the ledge, 1.6 passes over its top
  // at 1.5. With a range of 5, a face 4.9 ahead is seen and one 5.1 ahead is not.
  struct Case {
    float offset;
    float ahead;  // of the ledge's face
    bool hops;
  } cases[] = {{0, 4.9f, true}, {0, 5.1f, false}, {0.4f, 3, true}, {0.6f, 3, false}};
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << c.ahead);
    NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});
    Body(runner).isKinematic = true;
    runner.headRayOffset = c.offset;
    runner.aiJumpRange = 0;  // blind until it stands
    // The box is placed by its centre, so half its depth is added to put its near face at c.ahead.
    platform::SceneObject& ledge = MakeBox("Ledge", {kX, 2, kZ + 2 + c.ahead + 0.5f}, {4, 1, 1}, 1);
    RunFrames(2);
    ASSERT_TRUE(Probe::grounded(runner));
    TraceLog trace;
    // Sight is given for a single frame with the trace already open, so the log holds the outcome
    // of that one look.
    runner.aiJumpRange = 5;
    RunFrames(1);
    auto jumps = trace.Events("runner_jump");
    EXPECT_EQ(!jumps.empty() && jumps[0]["kind"] == "hop", c.hops);
    scene().Destroy(runner.object());
    scene().Destroy(ledge);
    RunFrames(1);
  }
}

// A sphere of radius 1 swept from the chest over obstacleJumpDistance: an obstacle 1.5 to one side still
// counts.
TEST_F(NPCJumpsTest, ObstacleLookAheadSweepsASphereOfRadiusOne) {
  MakeFloor();
  // Ahead, the sweep reaches 5 plus the radius of 1, so the limit of 6 lies between 5.9 and 6.1.
  // To the side, the radius plus the rock's half width of 0.5 gives 1.5, between 1.4 and 1.6.
  struct Case {
    const char* what;
    float side;   // of the rock's centre
    float ahead;  // of the rock's face
    bool locked;
    bool hops;
  } cases[] = {
      {"in reach", 0, 5.9f, false, true},         {"out of reach", 0, 6.1f, false, false},
      {"to one side", 1.4f, 3, false, true},      {"too far to one side", 1.6f, 3, false, false},
      {"in reach but locked", 0, 3, true, false},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});
    Body(runner).isKinematic = true;
    runner.obstacleJumpDistance = 0;  // blind until it stands
    platform::SceneObject& rock =
        MakeBox("Rock", {kX + c.side, 2, kZ + 2 + c.ahead + 0.5f}, {1, 1, 1}, 0, "Obstacle", "Obstacle");
    RunFrames(2);
    ASSERT_TRUE(Probe::grounded(runner));
    // The lock holds back an obstacle hop, though it does not hold back the random one.
    if (c.locked) Probe::Lock(runner, 10);
    TraceLog trace;
    runner.obstacleJumpDistance = 5;
    RunFrames(1);
    EXPECT_EQ(trace.Events("runner_jump").size(), c.hops ? 1u : 0u);
    scene().Destroy(runner.object());
    scene().Destroy(rock);
    RunFrames(1);
  }
}

TEST_F(NPCJumpsTest, SeesNoLaterSurfaceInTheSameOrALowerNumber) {
  MakeFloor(2);
  MakeWallAhead(6, 1);
  TraceLog trace;
  NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});
  // With no intelligence, a later surface in view would be refused with a lock. The missing lock
  // therefore shows that the wall, 4 ahead and within sight, was not taken for one.
  runner.intelligence = 0;
  Probe::surfaceIndex(runner) = 2;
  StartLevel();
  RunSeconds(0.5f);
  EXPECT_FALSE(Probe::locked(runner)) << "a lower number ahead is not a later surface";
  EXPECT_TRUE(trace.Events("runner_jump").empty());
}

TEST_F(NPCJumpsTest, SearchFliesToAnyOtherNumberOnlyWhenClearOfTheGround) {
  MakeFloor(0);
  enum class Safety { Default, AtProbe, BeyondProbe };
  // A flight goes to any number but the current one, so 3 to 1 counts here although the look-ahead
  // for a hop passes lower numbers by. The jumping flag stands for a flight under way and stops a
  // second from starting.
  struct Case {
    const char* what;
    float height;  // of the runner's centre above the floor
    int current;
    int wall;
    bool jumping;
    bool flies;
    Safety safety = Safety::Default;
  } cases[] = {
      {"higher number", 2.5f, 0, 1, false, true},
      {"lower number", 2.5f, 3, 1, false, true},
      {"same number", 2.5f, 1, 1, false, false},
      {"grounded", 1.2f, 0, 1, false, false},
      {"already flying", 2.5f, 0, 1, true, false},
      {"ground exactly at the safety distance", 2.5f, 0, 1, false, true, Safety::AtProbe},
      {"ground nearer than the safety distance", 2.5f, 0, 1, false, false, Safety::BeyondProbe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::SceneObject& wall = MakeWallAhead(10, c.wall);
    NPCController& runner = MakeQuietRunner({kX, c.height, kZ + 2});  // the wall is 8 ahead
    Body(runner).isKinematic = true;
    if (c.safety != Safety::Default) {
      platform::RayHit hit;
      // The distance is measured with a ray rather than worked out from the height, because the
      // two safety cases differ by one float step. Ground exactly at the limit allows the flight;
      // with the limit at the next float above, the ground is nearer than it and the flight is
      // refused.
      ASSERT_TRUE(host().physics().Raycast(runner.object().position(), Vec3::Down(), platform::kInfinity,
                                           platform::LayerMask::Of("Surface"), &hit));
      runner.jumpSafetyDistance =
          c.safety == Safety::AtProbe ? hit.distance : std::nextafter(hit.distance, 100.0f);
    }
    Probe::surfaceIndex(runner) = c.current;
    Probe::jumping(runner) = c.jumping;
    StartLevel();
    RunFrames(1);
    EXPECT_EQ(runner.trailParticles->isPlaying(), c.flies);
    scene().Destroy(runner.object());
    scene().Destroy(wall);
    RunFrames(1);
  }
}

TEST_F(NPCJumpsTest, FlightTakesTheMappedTimeOnAStraightLine) {
  // The times follow 5.5 - length / 4, never less than 2 s: a length of 6 gives 4 s, 12 gives 2.5
  // s, and 30 would fall below zero and gets 2 s.
  struct Case {
    float length;
    float seconds;
  } cases[] = {{1, 5.25f}, {2, 5}, {6, 4}, {10, 3}, {12, 2.5f}, {30, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    NPCController& runner = MakeQuietRunner({kX, 40, kZ});
    StartLevel();
    const Vec3 from = runner.object().position();
    const Vec3 normal{0, 0, -1};
    Body(runner).SetVelocity({0, 0, 6});  // running when it leaves
    runner.animator->SetBool("jump", true);
    // The landing point lies 1 beyond the length, since the runner stops half its height of 2
    // short of the surface.
    Probe::JumpToWall(runner, from + Vec3{0, 0, c.length + 1}, normal);
    EXPECT_NEAR(Probe::flightTime(runner), c.seconds, 1e-4f);
    EXPECT_TRUE(Body(runner).isKinematic);
    ExpectNear(Body(runner).velocity(), {});
    EXPECT_TRUE(runner.trailParticles->isPlaying());
    RunSeconds(c.seconds / 2);
    EXPECT_TRUE(runner.animator->GetBool("fly")) << "the flight's pose holds all the way";
    EXPECT_NEAR(runner.object().position().y, from.y, 1e-4f) << "no arc: the tween only keeps time";
    EXPECT_NEAR(runner.object().position().z, from.z + c.length / 2, c.length * 0.02f);
    // The cap of 600 frames is 10 s, well over the longest flight of 5.25 s. It keeps a flight
    // that never ends from hanging the test, and the checks after the loop then fail.
    for (int i = 0; i < 600 && Probe::jumping(runner); ++i) RunFrames(1);
    ExpectNear(runner.object().position(), from + Vec3{0, 0, c.length}, 1e-3f);
    EXPECT_FALSE(Body(runner).isKinematic);
    EXPECT_FALSE(runner.trailParticles->isPlaying());
    EXPECT_FALSE(runner.animator->GetBool("jump"));
    EXPECT_FALSE(runner.animator->GetBool("fly"));
    scene().Destroy(runner.object());
    RunFrames(1);
  }
}

TEST_F(NPCJumpsTest, InFlightTheFrameShowsTheTurnTowardsTheTargetSurface) {
  NPCController& runner = MakeQuietRunner({kX, 40, kZ});
  StartLevel();
  const Vec3 from = runner.object().position();
  Probe::JumpToWall(runner, from + Vec3{0, 0, 7}, {0, 0, -1});  // a flight of 6: 4 s
  RunSeconds(2);
  // Two of the 4 s are half of a 90 degree turn, so up and forward both stand at 45 degrees, with
  // parts of sqrt(0.5), about 0.707.
  const float half = std::sqrt(0.5f);
  ExpectNear(Up(runner), {0, half, -half}, 0.02f);
  ExpectNear(runner.object().forward(), {0, half, half}, 0.02f);
}

// The flight ends standing on the target, half its height off the landing point: up along the normal,
// forward across the runner's own right axis.
TEST_F(NPCJumpsTest, FlightEndsStandingOnTheTargetAcrossItsOwnRightAxis) {
  // The expected forward is the runner's right axis crossed with the normal. At yaw 90 right is
  // (0, 0, -1); crossed with the wall's (-1, 0, 0) it gives (0, 1, 0), and with the floor's (0, 1,
  // 0) it gives (1, 0, 0).
  struct Case {
    const char* what;
    float yaw;
    Vec3 to;  // from the runner to the landing point
    Vec3 normal;
    Vec3 forward;
  } cases[] = {
      {"a wall ahead", 0, {0, 0, 7}, {0, 0, -1}, {0, 1, 0}},
      {"turned, a wall ahead", 90, {7, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
      {"turned, a floor below ahead", 90, {6, -1, 0}, {0, 1, 0}, {1, 0, 0}},
  };
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NPCController& runner = MakeQuietRunner({kX, 40, kZ});
    runner.object().Get<platform::CapsuleCollider>()->set_height(3);
    RunFrames(1);
    runner.object().SetRotation(platform::Quat::Euler({0, c.yaw, 0}));
    const Vec3 point = runner.object().position() + c.to;
    Probe::JumpToWall(runner, point, c.normal);
    platform::Quat last = runner.object().rotation();
    for (int i = 0; i < 600 && Probe::jumping(runner); ++i) {
      RunFrames(1);
      // Keeps the rotation of the last frame still in flight, so nothing that turns the runner
      // after landing can count. That frame is just short of the full turn, which the tolerance of
      // 0.03 allows for.
      if (Probe::jumping(runner)) last = runner.object().rotation();
    }
    ExpectNear(last * Vec3::Up(), c.normal, 0.03f);
    ExpectNear(last * Vec3::Forward(), c.forward, 0.03f);
    ExpectNear(runner.object().position(), point + c.normal * 1.5f, 1e-3f);
    scene().Destroy(runner.object());
    RunFrames(1);
  }
}

TEST_F(NPCJumpsTest, ADegenerateRangeFliesForTheLongestDurationAndLands) {
  NPCController& runner = MakeQuietRunner({kX, 40, kZ});
  runner.jumpRange = 2;
  StartLevel();
  const Vec3 from = runner.object().position();
  Probe::JumpToWall(runner, from + Vec3{0, 0, 5}, {0, 0, -1});
  // jumpLandingSpeedMax is a time in seconds here, not a speed. The flight is 5 - 1 = 4 long and
  // would take 4.5 s with the default range.
  EXPECT_EQ(Probe::flightTime(runner), runner.jumpLandingSpeedMax);
  for (int i = 0; i < 600 && Probe::jumping(runner); ++i) RunFrames(1);
  ExpectNear(runner.object().position(), from + Vec3{0, 0, 4}, 1e-3f);
  // The clock also holds the two frames that StartLevel runs before the flight begins.
  EXPECT_NEAR(host().time().time, 2.0 / 60 + runner.jumpLandingSpeedMax, 2.0 / 60);
}

TEST_F(NPCJumpsTest, HopsOffTheFloorFliesOntoTheWallAndRunsUpIt) {
  MakeFloor(0, 12);
  platform::SceneObject& wall = MakeWallAhead(12, 1);
  NPCController& runner = MakeQuietRunner({kX, 1, kZ + 2});
  runner.moveSpeed = 3;
  runner.aiJumpRange = 6;
  TraceLog trace;
  StartLevel();
  // The wall is 10 ahead and seen from 6, so the hop comes after about 1.3 s. The flight of about
  // 5 units takes a little over 4 s, which leaves time to land and start running.
  RunSeconds(8);
  auto jumps = trace.Events("runner_jump");
  ASSERT_GE(jumps.size(), 2u);
  EXPECT_EQ(jumps[0]["kind"], "hop") << "a later surface in view: hop first";
  EXPECT_EQ(jumps[1]["kind"], "wall");
  EXPECT_EQ(jumps[1]["from"], 0);
  EXPECT_EQ(jumps[1]["to"], 1);
  ASSERT_EQ(trace.Events("runner_land").size(), 1u);
  EXPECT_FALSE(Body(runner).isKinematic) << "dynamic again after the landing";
  EXPECT_EQ(Probe::surfaceIndex(runner), 1) << "the contact with the wall numbers it";
  ExpectNear(Up(runner), {0, 0, -1}, 1e-3f);
  ExpectNear(runner.object().forward(), {0, 1, 0}, 1e-3f);
  // Half the wall's thickness and half the runner's height lie between the two centres.
  EXPECT_NEAR(runner.object().position().z, wall.position().z - 0.5f - 1, 0.05f) << "stands on the face";
  const float y = runner.object().position().y;
  RunSeconds(0.5f);
  // Half a second at 3 units per second is about 1.5 units, so a rise of more than 1 leaves room
  // for a slow start.
  EXPECT_GT(runner.object().position().y, y + 1) << "runs up the wall";
}

}  // namespace
}  // namespace wallrun_test
