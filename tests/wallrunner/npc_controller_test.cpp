/*
 * Checks how a wall runner stands, runs and ends its race: when it counts as grounded, what a
 * physics step does to its velocity, how its axes follow the surface normal, and how triggers and
 * contacts change its state. Each test builds boxes and runners through WallRunFixture and calls
 * StartLevel where the level must be running. It then either runs frames and looks at the result,
 * or sets the runner's internal state through Probe and calls one callback directly. Where a
 * distance or a pose must hold still, the body is made kinematic so that physics does not move it.
 */
#include "wallrunner/npc_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "support/trace_log.h"
#include "support/vec_expect.h"
#include "wallrun_scene.h"

namespace wallrun_test {
namespace {

using platform::AnimatorCall;
using testing_support::ExpectNear;

class NPCControllerTest : public WallRunFixture {};

TEST_F(NPCControllerTest, WaitsForTheFirstPressThenRunsOnce) {
  MakeFloor();
  NPCController& runner = MakeRunner({kX, 1, kZ + 2});
  const platform::Quat turned = platform::Quat::Euler({0, 30, 0});
  runner.object().SetRotation(turned);
  // Half a second without a press: the runner must neither move, turn nor fire its run trigger.
  RunFrames(30);
  ExpectNear(runner.object().position(), {kX, 1, kZ + 2});
  EXPECT_EQ(platform::Angle(runner.object().rotation(), turned), 0) << "no turn before the level starts";
  EXPECT_EQ(Count(runner, AnimatorCall::SetTrigger, "run"), 0);
  StartLevel();
  RunFrames(30);
  // Still one after 30 frames, so the trigger fires on the change to running and not on each
  // frame.
  EXPECT_EQ(Count(runner, AnimatorCall::SetTrigger, "run"), 1);
  EXPECT_GT(runner.object().position().z, kZ + 2 + 1) << "runs along +Z, its forward on level ground";
  EXPECT_NEAR(runner.object().position().x, kX, 1e-3f);
  EXPECT_TRUE(Probe::grounded(runner));
}

TEST_F(NPCControllerTest, GroundedUpToHalfHeightPlusTolerance) {
  MakeFloor();
  NPCController& runner = MakeRunner({kX, 1.5f, kZ + 2});
  // Puts the random hop far beyond the end of the test, so that it cannot disturb the grounded
  // state.
  runner.randomJumpTime = 1000;
  Body(runner).isKinematic = true;  // holds the probe distance still
  StartLevel();
  platform::RayHit hit;
  ASSERT_TRUE(host().physics().Raycast(runner.object().position(), Vec3::Down(), platform::kInfinity,
                                       platform::LayerMask::Of("Surface"), &hit));
  // The tolerance at which half height plus deltaGround just equals the measured distance: for a
  // distance of 1.5 and a half height of 1 it would be 0.5. Measuring with a ray avoids assuming
  // where the floor's top lies.
  const float exact = hit.distance - Probe::halfHeight(runner);
  struct Case {
    float deltaGround;
    bool grounded;
  } cases[] = {{exact, true}, {std::nextafter(exact, 0.0f), false}, {exact + 0.1f, true}};
  // The limit itself counts as grounded. One float step below it does not, which tells "at most"
  // from "less than".
  for (const Case& c : cases) {
    Probe::deltaGround(runner) = c.deltaGround;
    RunFrames(1);
    EXPECT_EQ(Probe::grounded(runner), c.grounded) << "deltaGround " << c.deltaGround;
  }
}

TEST_F(NPCControllerTest, TheLockKeepsGroundedButStillReadsTheNormal) {
  const platform::Quat tilt = platform::Quat::Euler({0, 0, 20});
  // Tilted 20 degrees, so its normal differs from world up and a normal read from the slope cannot
  // be mistaken for the fallback.
  MakeBox("Slope", {kX, -0.5f, kZ + 10}, {4, 1, 30}, 0).SetRotation(tilt);
  struct Case {
    const char* what;
    float x;  // kX stands over the slope; far off, nothing is below
    bool locked;
    bool wasGrounded;
    bool grounded;
    Vec3 normal;
  } cases[] = {
      {"locked: ground near, kept airborne", kX, true, false, false, tilt * Vec3::Up()},
      {"unlocked: ground near", kX, false, false, true, tilt * Vec3::Up()},
      {"locked: nothing below clears it all the same", kX + 50, true, true, false, Vec3::Up()},
  };
  NPCController& runner = MakeRunner({kX, 1.2f, kZ + 10});
  Body(runner).isKinematic = true;
  runner.randomJumpTime = 1000;
  StartLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runner.object().SetPosition({c.x, 1.2f, kZ + 10});
    Probe::locked(runner) = c.locked;
    Probe::grounded(runner) = c.wasGrounded;
    // A normal that no case expects, so a match proves that this frame wrote it, even while the
    // lock is on.
    Probe::surfaceNormal(runner) = {0, 0, 1};
    RunFrames(1);
    EXPECT_EQ(Probe::grounded(runner), c.grounded);
    ExpectNear(Probe::surfaceNormal(runner), c.normal);
  }
}

TEST_F(NPCControllerTest, PhysicsStepRunsOnTheGroundAndKeepsOnlyTheUpSpeedInTheAir) {
  NPCController& runner = MakeRunner({kX, 40, kZ});  // nothing near: only the step moves it
  Body(runner).mass = 2;                             // the pull is an acceleration, whatever the mass
  StartLevel();
  const platform::Quat turn = platform::Quat::Euler({20, 35, 10});
  const Vec3 up = turn * Vec3::Up(), fwd = turn * Vec3::Forward();
  const Vec3 v0{1, 2, 3};
  const Vec3 n = platform::Normalized(Vec3{0.3f, 1, -0.2f});
  // In the air the step keeps the part of v0 along the runner's up axis, drops the rest and sets
  // the forward speed to 6.
  const Vec3 airborne = up * platform::Dot(v0, up) + fwd * 6;
  struct Case {
    const char* what;
    bool grounded;
    NPC_STATE state;
    Vec3 velocity;  // right after the step
    // A pull of 5 over 0.02 s changes the speed by 0.1 against the normal. With a mass of 2, a
    // plain force of 5 would give 0.05. On the ground it is zero, as the push of 10 is already in
    // the velocity.
    Vec3 pull;      // what the world adds to it over a step of 0.02 s
    bool jumpBool;
  } cases[] = {
      {"grounded", true, NPC_STATE::PLAY, fwd * 6 - n * 10, {}, false},
      {"grounded and dead: only the push", true, NPC_STATE::DEATH, v0 - n * 10, {}, false},
      {"airborne", false, NPC_STATE::PLAY, airborne, n * (-5 * 0.02f), true},
      {"airborne and finished", false, NPC_STATE::FINISH, airborne, n * (-5 * 0.02f), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    runner.object().SetRotation(turn);
    Probe::grounded(runner) = c.grounded;
    Probe::state(runner) = c.state;
    Probe::surfaceNormal(runner) = n;
    // Set before each case, so false afterwards shows that the step cleared it and true that the
    // step left it alone.
    runner.animator->SetBool("jump", true);
    Body(runner).SetVelocity(v0);
    // The callback and the world step are run separately, to tell a velocity set at once from an
    // acceleration that the world applies later.
    runner.OnPhysicsStep();
    ExpectNear(Body(runner).velocity(), c.velocity, 1e-4f);
    EXPECT_EQ(runner.animator->GetBool("jump"), c.jumpBool);
    host().physics().Step(0.02f);
    ExpectNear(Body(runner).velocity(), c.velocity + c.pull, 1e-4f);
  }
}

TEST_F(NPCControllerTest, HalfHeightIsTheCapsulesHalfInItsOwnScale) {
  platform::SceneObject& rig = Make("Rig");
  rig.SetLocalScale({2, 2, 2});  // the parent's scale is not the runner's own
  NPCController& runner = MakeRunner({kX, 40, kZ});
  runner.object().SetParent(&rig);
  runner.object().SetLocalScale({1, 1.5f, 1});
  runner.object().Get<platform::CapsuleCollider>()->set_height(3);
  // The half height is worked out during a frame, so one must pass after the resizing.
  RunFrames(1);
  // 3 / 2 * 1.5 = 2.25. Counting the rig's scale of 2 as well would give 4.5.
  EXPECT_FLOAT_EQ(Probe::halfHeight(runner), 2.25f);
}

TEST_F(NPCControllerTest, NothingBelowFallsTowardsWorldDown) {
  NPCController& runner = MakeRunner({kX, 5, kZ});
  runner.object().SetRotation(platform::Quat::Euler({0, 0, 90}));  // as if it had left a wall
  MakeWallAhead(3, 1);                                             // in reach, but nothing was found below
  StartLevel();
  EXPECT_FALSE(Probe::grounded(runner));
  ExpectNear(Probe::surfaceNormal(runner), Vec3::Up());
  EXPECT_FALSE(Probe::jumping(runner)) << "probe distance 0: no flight in a frame that found no ground";
  const float y = runner.object().position().y;
  RunFrames(20);
  EXPECT_LT(runner.object().position().y, y) << "its own gravity pulls along world -Y";
}

TEST_F(NPCControllerTest, UpAxisFollowsTheNormalAtLerpSpeed) {
  struct Case {
    float lerpSpeed;
    // The share is lerpSpeed times the frame time, held at 1: 10 / 60 is a sixth, 60 / 60 is all
    // of it, and 600 / 60 = 10 would overshoot without the limit.
    float share;  // of the way from the old up axis to the normal, in one frame of 1/60 s
  } cases[] = {{10, 10.0f / 60}, {60, 1}, {600, 1}};
  MakeBox("Floor", {kX, -0.5f, kZ}, {40, 1, 10}, 0);
  const platform::Quat tilt = platform::Quat::Euler({0, 0, 40});
  std::vector<NPCController*> runners;
  for (const Case& c : cases) {
    NPCController& r = MakeRunner({kX + 3 * static_cast<float>(runners.size()), 1, kZ});
    r.lerpSpeed = c.lerpSpeed;
    Body(r).isKinematic = true;
    r.object().SetRotation(tilt);
    runners.push_back(&r);
  }
  StartLevel();  // one frame before the press: the set-up takes the tilted up axis
  const Vec3 up0 = tilt * Vec3::Up();
  // The expected value is the plain straight-line blend, not brought back to unit length. For a
  // sixth of 40 degrees its length is about 0.97, so normalising it would fail the check.
  for (size_t i = 0; i < runners.size(); ++i)
    ExpectNear(Probe::myNormal(*runners[i]), up0 + (Vec3::Up() - up0) * cases[i].share);
}

TEST_F(NPCControllerTest, OrientationFollowsTheNormalAlone) {
  struct Case {
    Vec3 normal;
    // World +Z carried along by the turn that takes +Y to the normal. For side walls that turn is
    // about Z, so forward stays +Z; for the wall facing -Z it is about X and forward becomes +Y.
    Vec3 forward;
  } cases[] = {
      {{0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}}, {{0, 0, -1}, {0, 1, 0}}};
  std::vector<NPCController*> runners;
  for (const Case& c : cases) {
    const Vec3 at{kX + 10 * static_cast<float>(runners.size()), 5, kZ};
    MakeBox("Face", at - c.normal * 1.5f, {1, 1, 1}, 0);  // its face 1 unit below the runner's centre
    NPCController& r = MakeRunner(at);
    // 600 / 60 exceeds 1, so the up axis reaches the normal within one frame.
    r.lerpSpeed = 600;
    Body(r).isKinematic = true;
    // Stands on the face but looks elsewhere: the heading is not carried over.
    r.object().SetRotation(platform::FromToRotation(Vec3::Up(), c.normal) *
                           platform::Quat::Euler({0, 70, 0}));
    runners.push_back(&r);
  }
  StartLevel();
  for (size_t i = 0; i < runners.size(); ++i) {
    ExpectNear(Up(*runners[i]), cases[i].normal);
    ExpectNear(runners[i]->object().forward(), cases[i].forward);
  }
}

TEST_F(NPCControllerTest, FinishTriggerRanksDancerThenSadOnce) {
  platform::SceneObject& finish = Make("FinishLine");
  finish.set_tag("Finish");
  auto& volume = finish.Add<platform::BoxCollider>();
  volume.isTrigger = true;
  NPCController& first = MakeRunner({kX, 1, kZ}, "First");
  NPCController& second = MakeRunner({kX + 2, 1, kZ}, "Second");
  StartLevel();
  first.OnTriggerEntered(volume);
  second.OnTriggerEntered(volume);
  // A repeated trigger from a runner that has already finished must neither move the rank on nor
  // start the dance again.
  first.OnTriggerEntered(volume);
  EXPECT_EQ(ranks_->rank, 1);
  EXPECT_EQ(Count(first, AnimatorCall::SetTrigger, "dance"), 1);
  EXPECT_EQ(Count(first, AnimatorCall::SetTrigger, "sad"), 0);
  EXPECT_EQ(Count(second, AnimatorCall::SetTrigger, "sad"), 1);
  EXPECT_EQ(Probe::state(first), NPC_STATE::DANCE);
  EXPECT_EQ(Body(first).constraints, 120);
  platform::SceneObject& other = Make("NotFinish");
  auto& plain = other.Add<platform::BoxCollider>();
  plain.isTrigger = true;
  NPCController& third = MakeRunner({kX + 4, 1, kZ}, "Third");
  // This runner was made after the level started, so it gets a frame to set itself up before the
  // trigger arrives.
  RunFrames(1);
  third.OnTriggerEntered(plain);
  EXPECT_EQ(Probe::state(third), NPC_STATE::PLAY);
  EXPECT_EQ(ranks_->rank, 1);
}

TEST_F(NPCControllerTest, ContactsSetTheStateAndTheSurfaceNumber) {
  platform::SceneObject& wall = MakeBox("Wall", {kX, 0, kZ}, {1, 1, 1}, 4);
  platform::SceneObject& solidFinish = MakeBox("End", {kX, 0, kZ + 3}, {1, 1, 1}, 7, "Finish");
  platform::SceneObject& rock = MakeBox("Rock", {kX, 0, kZ + 6}, {1, 1, 1}, 9, "Obstacle", "Obstacle");
  NPCController& runner = MakeRunner({kX, 30, kZ});
  StartLevel();
  // Builds the contact by hand, so the runner can stay far above the boxes. Setting jumping first
  // makes the check afterwards show that this contact cleared it.
  auto touch = [&](platform::SceneObject& o) {
    Probe::jumping(runner) = true;
    platform::Contact c;
    c.self = runner.object().Get<platform::Collider>();
    c.other = o.Get<platform::Collider>();
    runner.OnContactBegan(c);
    EXPECT_FALSE(Probe::jumping(runner)) << "any contact ends a flight";
  };
  touch(wall);
  EXPECT_EQ(Probe::surfaceIndex(runner), 4);
  EXPECT_EQ(Probe::state(runner), NPC_STATE::PLAY);
  touch(solidFinish);
  EXPECT_EQ(Probe::surfaceIndex(runner), 7);
  EXPECT_EQ(Probe::state(runner), NPC_STATE::FINISH);
  // The order of the touches matters: the rock's own number is 9, so a 7 left from the finish
  // shows that it was ignored. It also shows that a runner which has finished can still die.
  touch(rock);
  EXPECT_EQ(Probe::surfaceIndex(runner), 7) << "an obstacle is not a surface";
  EXPECT_EQ(Probe::state(runner), NPC_STATE::DEATH);
  EXPECT_TRUE(Body(runner).isKinematic);
  EXPECT_TRUE(runner.animator->applyRootMotion);
  EXPECT_EQ(Count(runner, AnimatorCall::SetTrigger, "die"), 1);
}

TEST_F(NPCControllerTest, RunningIntoAnObstacleEndsInDeath) {
  MakeFloor();
  MakeBox("Rock", {kX, 0.5f, kZ + 6}, {4, 1, 1}, 0, "Obstacle", "Obstacle");
  NPCController& runner = MakeRunner({kX, 1, kZ + 1});
  runner.obstacleJumpDistance = 0;  // it does not see the rock coming
  runner.randomJumpChance = 0;
  // Opened before the level starts, so the one event expected below covers the whole run.
  testing_support::TraceLog trace;
  StartLevel();
  RunSeconds(2);
  EXPECT_EQ(Probe::state(runner), NPC_STATE::DEATH);
  EXPECT_TRUE(Body(runner).isKinematic);
  const float z = runner.object().position().z;
  RunSeconds(0.5f);
  EXPECT_EQ(runner.object().position().z, z) << "the dead body no longer moves";
  auto states = trace.Events("runner_state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["runner"], "Runner");
  EXPECT_EQ(states[0]["from"], "PLAY");
  EXPECT_EQ(states[0]["to"], "DEATH");
}

}  // namespace
}  // namespace wallrun_test
