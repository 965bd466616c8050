#include "platform/routine/routine_runner.h"

#include <gtest/gtest.h>

#include "../scene/scene_test_host.h"

namespace platform::scene_test {
namespace {

class RoutineTest : public SceneHostTest {
 protected:
  RoutineRunner& runner() { return host().routines(); }
};

/// Sets *resumed to the frame it woke on after one wait.
TimedRoutine WaitOnce(Host& host, float seconds, int64_t* resumed) {
  co_await Wait(seconds);
  *resumed = host.time().frame;
}

/// Notes "step" before its first wait and after every one, waiting `seconds` each time.
TimedRoutine Steps(SceneTestRecorder& r, float seconds) {
  for (;;) {
    r.Note("step");
    co_await Wait(seconds);
  }
}

TEST_F(RoutineTest, WaitResumesOnTheFirstFrameAtLeastThatLate) {
  SceneTestRecorder& r = Recorder("r");
  struct Case {
    float seconds;
    int frames;  // after the frame it started on
  };
  // The cases run one after another, so all but the first start part way into the run.
  const Case cases[] = {
      {1.75f, 105},    // from frame 0: 105 frames of 1/60 s are exactly 1.75 s
      {0, 1},          // the next frame
      {-1, 1},         //
      {1.0f / 60, 1},  //
      {0.02f, 2},      //
      {0.5f, 30},      //
      {1.75f, 105},    // from frame 140, where the clock is a long sum of frame lengths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s from frame " << frame());
    const int64_t start = frame();
    int64_t resumed = -1;
    r.StartRoutine(WaitOnce(host(), c.seconds, &resumed));
    RunFrames(c.frames - 1);
    EXPECT_EQ(resumed, -1);
    RunFrames(1);
    EXPECT_EQ(resumed, start + c.frames);
    EXPECT_EQ(runner().RunningCount(), 0u);
  }
}

TEST_F(RoutineTest, StartedRoutineRunsToItsFirstWaitAtOnce) {
  SceneTestRecorder& r = Recorder("r");
  Log().clear();
  RoutineHandle h = r.StartRoutine(Steps(r, 0.1f));
  EXPECT_EQ(Log(), (Lines{"r.step"}));
  EXPECT_FALSE(h.IsNone());

  int64_t resumed = -1;
  EXPECT_TRUE(r.StartRoutine([](int64_t* out) -> TimedRoutine {
                 *out = 0;  // never waits: done before Start returns
                 co_return;
               }(&resumed))
                  .IsNone());
  EXPECT_EQ(resumed, 0);
  EXPECT_EQ(runner().RunningCount(), 1u);
}

TEST_F(RoutineTest, RoutineStartedDuringTheRoutineStepWaitsForTheNextFrame) {
  SceneTestRecorder& r = Recorder("r");
  r.StartRoutine([](SceneTestRecorder& self) -> TimedRoutine {
    co_await Wait(0);
    self.StartRoutine(Steps(self, 0));
  }(r));
  Log().clear();
  RunFrames(1);
  EXPECT_EQ(Only({"step"}), (Lines{"r.step"}));  // the first run only
  RunFrames(1);
  EXPECT_EQ(Only({"step"}), (Lines{"r.step", "r.step"}));
}

TEST_F(RoutineTest, StartRoutineByRegisteredNameWithAnArgument) {
  SceneTestRecorder& r = Recorder("r");
  Log().clear();
  r.StartRoutine("Ticks", Arg{int32_t{3}});
  EXPECT_EQ(Log(), (Lines{"r.tick"}));
  RunFrames(5);
  EXPECT_EQ(Only({"tick"}), (Lines{"r.tick", "r.tick", "r.tick"}));
  EXPECT_EQ(runner().RunningCount(), 0u);

  EXPECT_TRUE(r.StartRoutine("NoSuchRoutine").IsNone());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("NoSuchRoutine"), std::string::npos);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnersObject) {
  struct Case {
    const char* how;
    void (*end)(Scene&, SceneObject&);
    int stepsAfter;  // steps noted from the frame the owner goes on
  };
  const Case cases[] = {
      // Destruction waits for the end of the frame, so the routine step of that frame still runs.
      {"destroyed", [](Scene& s, SceneObject& o) { s.Destroy(o); }, 1},
      {"deactivated", [](Scene&, SceneObject& o) { o.SetActive(false); }, 0},
      {"parent deactivated", [](Scene&, SceneObject& o) { o.parent()->SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SceneObject& parent = scene().CreateObject("parent");
    SceneTestRecorder& owner = Recorder("owner", &parent);
    SceneTestRecorder& other = Recorder("other");
    owner.StartRoutine(Steps(owner, 0));
    other.StartRoutine(Steps(other, 0));
    RunFrames(1);
    Log().clear();
    c.end(scene(), owner.object());
    RunFrames(3);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "owner.step"), c.stepsAfter);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "other.step"), 3);
    EXPECT_EQ(runner().RunningCount(), 1u);
    if (std::string(c.how) != "destroyed") {
      parent.SetActive(true);
      owner.object().SetActive(true);
      RunFrames(1);
      EXPECT_EQ(std::count(Log().begin(), Log().end(), "owner.step"), 0);  // stopped, not paused
    }
    scene().Clear();
    runner().StopEverything();
  }
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyTheOwnersRoutines) {
  SceneTestRecorder& a = Recorder("a");
  SceneTestRecorder& b = Recorder("b");
  a.StartRoutine(Steps(a, 0));
  a.StartRoutine(Steps(a, 0.5f));
  b.StartRoutine(Steps(b, 0));
  EXPECT_EQ(runner().RunningCount(), 3u);
  a.StopAllRoutines();
  EXPECT_EQ(runner().RunningCount(), 1u);
  Log().clear();
  RunFrames(2);
  EXPECT_EQ(Only({"step"}), (Lines{"b.step", "b.step"}));
}

TEST_F(RoutineTest, StaleHandleDoesNotStopTheRoutineInItsSlot) {
  SceneTestRecorder& r = Recorder("r");
  RoutineHandle first = r.StartRoutine(Steps(r, 0));
  r.StopRoutine(first);
  RoutineHandle second = r.StartRoutine(Steps(r, 0));
  ASSERT_EQ(second.index, first.index);  // the freed slot is reused
  r.StopRoutine(first);
  r.StopRoutine(RoutineHandle{});
  EXPECT_EQ(runner().RunningCount(), 1u);
  r.StopRoutine(second);
  EXPECT_EQ(runner().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItselfOrDeactivateItsOwnObject) {
  struct Case {
    const char* how;
    void (*stop)(SceneTestRecorder&);
  };
  const Case cases[] = {
      {"StopAllRoutines", [](SceneTestRecorder& r) { r.StopAllRoutines(); }},
      {"SetActive(false)", [](SceneTestRecorder& r) { r.object().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    SceneTestRecorder& r = Recorder("r");
    auto body = [](SceneTestRecorder& self, void (*stop)(SceneTestRecorder&), bool first) -> TimedRoutine {
      if (!first) co_await Wait(0);
      self.Note("before");
      stop(self);
      self.Note("after");  // the body runs on to its next wait, then ends there
      co_await Wait(0);
      self.Note("resumed");
    };
    Log().clear();
    EXPECT_TRUE(r.StartRoutine(body(r, c.stop, true)).IsNone());  // stopped during its first run
    r.object().SetActive(true);
    r.StartRoutine(body(r, c.stop, false));
    RunFrames(3);
    EXPECT_EQ(Only({"before", "after", "resumed"}), (Lines{"r.before", "r.after", "r.before", "r.after"}));
    EXPECT_EQ(runner().RunningCount(), 0u);
    scene().Clear();
  }
}

}  // namespace
}  // namespace platform::scene_test
