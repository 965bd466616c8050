/*
 * Tests the hub that turns the raw pointer state into down, up and move events, and that allows
 * one live instance at a time. The Frame helper writes a pointer state and steps the host once,
 * the hub fires its subscribers, and Record turns each event into a short string in log_. The
 * tests then compare whole logs, so an extra event fails as surely as a missing one. The rest
 * covers who holds the instance and how subscriptions end, by a call or with their owner.
 */
#include "input/input_controller.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace game {
namespace {

using platform::PointerState;
using platform::Vec2;
using platform::Vec3;

class InputControllerTest : public testing_support::SceneFixture {
 protected:
  InputController& MakeHub(const char* name = "Input") { return Make(name).Add<InputController>(); }

  /// Records every event of hub as "down x y", "up x y" or "move dx dy x y".
  void Record(InputController& hub, const platform::Object* owner = nullptr) {
    auto* log = &log_;
    hub.SubscribePointerDown(owner, [log](Vec2 p) { log->push_back(Fmt("down", p.x, p.y)); });
    hub.SubscribePointerUp(owner, [log](Vec2 p) { log->push_back(Fmt("up", p.x, p.y)); });
    // The depth should be zero. If it is not, extra text is added to the entry, so the comparison
    // fails without a check of its own.
    hub.SubscribePointerMove(owner, [log](float dx, float dy, Vec3 p) {
      log->push_back(Fmt("move", dx, dy) + Fmt("", p.x, p.y) + (p.z == 0 ? "" : " z!=0"));
    });
  }

  /// One frame with the pointer state set by `set`.
  void Frame(const std::function<void(PointerState&)>& set) {
    PointerState& p = host().pointer();
    p.BeginFrame();
    set(p);
    host().RunFrame(1.0f / 60.0f);
  }

  // The cast drops the fraction, so 4.9 would read as 4. Use it with values that come out whole.
  static std::string Fmt(const char* what, float a, float b) {
    return std::string(what) + " " + std::to_string(static_cast<int>(a)) + " " +
           std::to_string(static_cast<int>(b));
  }

  std::vector<std::string> log_;
};

// The flags down and up stand for a change in this frame, held for the state that lasts. They are
// set separately, so a case can combine them freely.
struct FrameCase {
  const char* name;
  bool down, up, held;
  Vec2 delta;
  std::vector<std::string> expected;
};

TEST_F(InputControllerTest, FiresAtMostOneEventPerFrameWithPressBeforeReleaseBeforeMove) {
  // Pointer at (30, 40); axes are delta * 0.1, so a delta of (50, -20) reads as (5, -2).
  const FrameCase cases[] = {
      {"press", true, false, true, {}, {"down 30 40"}},
      {"release", false, true, false, {}, {"up 30 40"}},
      {"press and release in one frame", true, true, false, {}, {"down 30 40"}},
      {"press while moving", true, false, true, {50, -20}, {"down 30 40"}},
      {"release while moving", false, true, false, {50, -20}, {"up 30 40"}},
      {"held and moving", false, false, true, {50, -20}, {"move 5 -2 30 40"}},
      {"moving with no button", false, false, false, {0, 30}, {"move 0 3 30 40"}},
      {"held still", false, false, true, {}, {}},
  };
  InputController& hub = MakeHub();
  Record(hub);
  // One hub serves all the cases in order. The log is cleared and every pointer field is written
  // each time, so no case leans on the one before.
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    Frame([&](PointerState& p) {
      p.position = {30, 40};
      p.down = c.down;
      p.up = c.up;
      p.held = c.held;
      p.delta = c.delta;
    });
    EXPECT_EQ(log_, c.expected);
  }
}

TEST_F(InputControllerTest, ReportsTheHeldPointer) {
  InputController& hub = MakeHub();
  Frame([](PointerState& p) { p.held = true; });
  EXPECT_TRUE(hub.IsPointerHeldDown());
  Frame([](PointerState& p) { p.held = false; });
  EXPECT_FALSE(hub.IsPointerHeldDown());
}

TEST_F(InputControllerTest, SecondHubDestroysItselfAndTheFirstKeepsWorking) {
  InputController& first = MakeHub("First");
  Record(first);
  // A Ref and not a plain pointer, because it compares equal to null once its object is destroyed.
  platform::Ref<platform::SceneObject> second = &MakeHub("Second").object();
  // The first hub keeps the instance from the moment the second is created, before a frame has
  // run.
  EXPECT_EQ(InputController::instance(), &first);

  Press({1, 2});
  RunFrames(1);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(InputController::instance(), &first);
  // Exactly one entry: the second hub neither repeats the event nor takes it from the first.
  EXPECT_EQ(log_, std::vector<std::string>{"down 1 2"});
}

TEST_F(InputControllerTest, DestroyedHubClearsTheInstanceAndANewOneTakesOver) {
  InputController& first = MakeHub("First");
  scene().Destroy(first.object());
  RunFrames(1);
  EXPECT_EQ(InputController::instance(), nullptr);

  InputController& next = MakeHub("Next");
  // The new hub is the instance as soon as it is added, with no frame in between.
  EXPECT_EQ(InputController::instance(), &next);
}

TEST_F(InputControllerTest, HandlersRunInOrderAndUnsubscribeDropsTheOwnersLatest) {
  InputController& hub = MakeHub();
  platform::SceneObject& a = Make("A");
  platform::SceneObject& b = Make("B");
  std::vector<std::string> calls;
  hub.SubscribePointerDown(&a, [&calls](Vec2) { calls.push_back("a1"); });
  hub.SubscribePointerDown(&b, [&calls](Vec2) { calls.push_back("b"); });
  hub.SubscribePointerDown(&a, [&calls](Vec2) { calls.push_back("a2"); });
  // Takes away a2, the newer of the two subscriptions with this owner, and leaves a1 in its place
  // ahead of b.
  hub.UnsubscribePointerDown(&a);
  Press({});
  RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b"}));
}

TEST_F(InputControllerTest, AHandlerThatUnsubscribesItselfDoesNotCostTheNextOneItsCall) {
  InputController& hub = MakeHub();
  platform::SceneObject& a = Make("A");
  platform::SceneObject& b = Make("B");
  std::vector<std::string> calls;
  hub.SubscribePointerDown(&a, [&](Vec2) {
    calls.push_back("a");
    hub.UnsubscribePointerDown(&a);
  });
  hub.SubscribePointerDown(&b, [&calls](Vec2) { calls.push_back("b"); });
  // In the first round a runs, removes itself, and b must still get its turn. In the second only b
  // is left, which gives a, b, b.
  for (int i = 0; i < 2; ++i) {
    Press({});
    RunFrames(1);
    Release({});
    RunFrames(1);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(InputControllerTest, SkipsHandlersWhoseOwnerIsDestroyed) {
  InputController& hub = MakeHub();
  platform::SceneObject& owner = Make("Owner");
  int calls = 0;
  hub.SubscribePointerDown(&owner, [&calls](Vec2) { ++calls; });
  // The owner never unsubscribes. A frame passes after Destroy, so the object is gone by the time
  // of the press.
  scene().Destroy(owner);
  RunFrames(1);
  Press({});
  RunFrames(1);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace game
