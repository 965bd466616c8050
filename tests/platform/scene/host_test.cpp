/*
 * Checks the order of the steps within a host frame and how many physics steps fall into a run of
 * frames. Recorders, a routine and a tween all write to one log, so the order of its lines is the
 * order of the steps.
 */
#include "platform/scene/host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/tween_engine.h"
#include "scene_test_host.h"

namespace platform::scene_test {
namespace {

using HostTest = SceneHostTest;

TimedRoutine EveryFrame(SceneTestRecorder& r) {
  for (;;) {
    r.Note("routine");
    co_await Wait(0);
  }
}

TEST_F(HostTest, FrameRunsPhysicsTweensFramesRoutinesThenAfterFrames) {
  SceneTestRecorder& a = Recorder("a");
  Recorder("b");
  a.StartRoutine(EveryFrame(a));
  float value = 0;
  host().tweens().Float([&] { return value; },
                        [&](float v) {
                          value = v;
                          a.Note("tween");
                        },
                        1, 10);
  // The routine noted its first line when it was started, and both recorders logged their
  // creation, so the log is emptied before counting frames.
  Log().clear();
  RunFrames(2);
  EXPECT_EQ(Log(), (Lines{// frame 1: 1/60 s is short of a physics step
                          "a.tween", "a.OnFirstFrame", "b.OnFirstFrame", "a.OnFrame", "b.OnFrame",
                          "a.routine", "a.OnAfterFrame", "b.OnAfterFrame",
                          // frame 2: the accumulated 1/30 s holds one step
                          "a.OnPhysicsStep", "b.OnPhysicsStep", "a.tween", "a.OnFrame", "b.OnFrame",
                          "a.routine", "a.OnAfterFrame", "b.OnAfterFrame"}));
}

TEST_F(HostTest, PhysicsStepsFollowTheAccumulatedTime) {
  SceneTestRecorder& r = Recorder("r");
  struct Case {
    int frames;
    long steps;  // in total so far
  };
  int run = 0;
  // A physics step is 0.02 s and a frame 1/60 s. Two frames hold 0.033 s, so one step; three hold
  // 0.05 s, so two steps with 0.01 s left over; 60 frames make exactly 50.
  for (Case c : {Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{60, 50}, Case{120, 100}}) {
    RunFrames(c.frames - run);
    run = c.frames;
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "r.OnPhysicsStep"), c.steps) << c.frames << " frames";
  }
  EXPECT_NEAR(host().time().fixedTime, 2.0, 1e-6);
  EXPECT_EQ(frame(), 120);
  r.object().SetActive(false);
  // Deactivation logs a line of its own, so it is cleared first. The three frames after it are
  // long enough for physics steps, yet none may reach the recorder.
  Log().clear();
  RunFrames(3);
  EXPECT_TRUE(Log().empty());
}

}  // namespace
}  // namespace platform::scene_test
