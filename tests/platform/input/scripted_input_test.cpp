/*
 * Plays short text scripts through ScriptedInput into a PointerState and checks the pointer flags,
 * position, delta, axes and warnings frame by frame. The fixture's Frame helper first ends what
 * the frame before left behind and then applies the events due by the new time, so the frame
 * numbers used here are times at 60 frames a second. Warnings are caught by a listener, because a
 * skipped tap leaves no other trace. The last two tests drive PointerState directly to check how
 * touches settle and when the array is full.
 */
#include "platform/input/scripted_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

// Frame number times this is the time given to Apply, so frame 6 is 0.1 s and frame 30 is 0.5 s.
constexpr double kFrame = 1.0 / 60.0;

class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds this, so it must not outlive the fixture; TearDown puts the earlier
    // listener back for that reason.
    previous_ = SetWarningListener([this](std::string_view text) { warnings_.emplace_back(text); });
  }
  void TearDown() override { SetWarningListener(std::move(previous_)); }

  // Runs frame number `frame` the way the frame loop does.
  void Frame(ScriptedInput& input, int frame) {
    // This must come before Apply, or the press, release and movement of the last frame would
    // still show in this one.
    state_.BeginFrame();
    input.Apply(frame * kFrame, state_);
  }

  PointerState state_;
  std::vector<std::string> warnings_;
  WarningListener previous_;
};

TEST_F(ScriptedInputTest, TapIsDownOnOneFrameAndUpOnTheNext) {
  ScriptedInput input(InputScript::Parse("0.1 tap 100 200\n", "t.txt"));
  Frame(input, 5);
  EXPECT_FALSE(state_.down);
  // 6 / 60 is 0.1 only up to rounding; the event is still due on this frame.
  Frame(input, 6);
  EXPECT_TRUE(state_.down);
  EXPECT_TRUE(state_.held);
  EXPECT_FALSE(state_.up);
  EXPECT_EQ(state_.position, (Vec2{100, 200}));
  // The press has been applied but its release is still owed, so the script does not count as
  // finished until frame 7.
  EXPECT_FALSE(input.Finished());
  Frame(input, 7);
  EXPECT_FALSE(state_.down);
  EXPECT_TRUE(state_.up);
  EXPECT_FALSE(state_.held);
  EXPECT_TRUE(input.Finished());
  Frame(input, 8);
  EXPECT_FALSE(state_.up);
}

TEST_F(ScriptedInputTest, TheSoundKeyIsDownForItsFrameOnlyAndMovesNoPointer) {
  ScriptedInput input(InputScript::Parse("0.1 key m\n0.2 key M\n", "k.txt"));
  Frame(input, 6);
  EXPECT_TRUE(state_.soundKey);
  EXPECT_FALSE(state_.down);
  // The script has no key-up event; the flag falls by itself when the next frame begins.
  Frame(input, 7);
  EXPECT_FALSE(state_.soundKey);
  Frame(input, 12);
  EXPECT_TRUE(state_.soundKey) << "either case";
}

TEST_F(ScriptedInputTest, DownAndUpInOneFrameBothShow) {
  ScriptedInput input(InputScript::Parse("0 down 5 6\n0 up 7 8\n", "t.txt"));
  Frame(input, 0);
  EXPECT_TRUE(state_.down);
  EXPECT_TRUE(state_.up);
  // Both edges are reported, while held and position tell how the frame ended, after the last
  // event.
  EXPECT_FALSE(state_.held);
  EXPECT_EQ(state_.position, (Vec2{7, 8}));
}

TEST_F(ScriptedInputTest, HeldLastsUntilUp) {
  ScriptedInput input(InputScript::Parse("0 down 5 6\n0.5 up 5 6\n", "t.txt"));
  Frame(input, 0);
  // Frame 29 is at about 0.483 s, the last one before the release at 0.5 s.
  for (int f = 1; f < 30; ++f) {
    Frame(input, f);
    EXPECT_TRUE(state_.held && !state_.down && !state_.up) << "frame " << f;
  }
  Frame(input, 30);
  EXPECT_TRUE(state_.up);
  EXPECT_FALSE(state_.held);
}

TEST_F(ScriptedInputTest, MovesSumIntoDeltaAndAxesForOneFrame) {
  ScriptedInput input(InputScript::Parse("0 down 100 100\n0.05 move 110 95\n0.05 move 130 90\n", "t.txt"));
  Frame(input, 0);
  EXPECT_EQ(state_.delta, (Vec2{0, 0}));
  Frame(input, 3);
  EXPECT_EQ(state_.position, (Vec2{130, 90}));
  // Both moves fall on frame 3 and add up: 10 + 20 across, and -5 - 5 vertically.
  EXPECT_EQ(state_.delta, (Vec2{30, -10}));
  EXPECT_FLOAT_EQ(state_.GetAxis("Mouse X"), 30 * kPointerAxisPerPixel);
  EXPECT_FLOAT_EQ(state_.GetAxis("Mouse Y"), -10 * kPointerAxisPerPixel);
  EXPECT_EQ(state_.GetAxis("Mouse Z"), 0.0f);
  Frame(input, 4);
  EXPECT_EQ(state_.delta, (Vec2{0, 0}));
  EXPECT_EQ(state_.GetAxis("Mouse X"), 0.0f);
  EXPECT_TRUE(state_.held);
}

TEST_F(ScriptedInputTest, LateFirstFrameAppliesEveryDueEventInOrder) {
  ScriptedInput input(
      InputScript::Parse("0 down 1 1\n0.1 up 2 2\n0.2 down 3 3\n0.9 up 4 4\n5 down 9 9\n", "t.txt"));
  // Frame 60 is at 1 s, so the four events up to 0.9 s run together and the fifth waits for frame
  // 300.
  Frame(input, 60);
  EXPECT_TRUE(state_.down && state_.up);
  EXPECT_FALSE(state_.held);
  EXPECT_EQ(state_.position, (Vec2{4, 4}));
  EXPECT_FALSE(input.Finished());
  Frame(input, 300);
  EXPECT_TRUE(state_.down);
  EXPECT_TRUE(input.Finished());
}

TEST_F(ScriptedInputTest, TapObjectUsesTheResolvedPoint) {
  ScriptedInput input(InputScript::Parse("0 tap-object Canvas/Play\n0.5 tap-object Missing\n", "t.txt"));
  std::vector<std::string> asked;
  input.SetObjectResolver([&](std::string_view name) -> std::optional<Vec2> {
    asked.emplace_back(name);
    if (name == "Canvas/Play") return Vec2{360, 200};
    return std::nullopt;
  });
  Frame(input, 0);
  EXPECT_TRUE(state_.down);
  EXPECT_EQ(state_.position, (Vec2{360, 200}));
  Frame(input, 1);
  EXPECT_TRUE(state_.up);
  EXPECT_TRUE(warnings_.empty());

  // Frame 30 is at 0.5 s. The unresolved tap sets no press and so owes no release.
  Frame(input, 30);
  EXPECT_FALSE(state_.down);
  EXPECT_FALSE(state_.up);
  EXPECT_EQ(asked, (std::vector<std::string>{"Canvas/Play", "Missing"}));
  ASSERT_EQ(warnings_.size(), 1u);
  // The number after the file name is the event's line in the script, here the second.
  EXPECT_EQ(warnings_[0], "t.txt:2: no object \"Missing\" on screen; tap skipped");
}

TEST_F(ScriptedInputTest, TapObjectWithoutResolverIsSkipped) {
  ScriptedInput input(InputScript::Parse("0 tap-object Play\n", "t.txt"));
  Frame(input, 0);
  EXPECT_FALSE(state_.down);
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST(PointerStateTest, BeginFrameDropsEndedTouchesAndSettlesTheRest) {
  PointerState s;
  s.AddTouch({1, {10, 10}, TouchPhase::Began});
  s.AddTouch({2, {20, 20}, TouchPhase::Ended});
  s.AddTouch({3, {30, 30}, TouchPhase::Moved});
  s.AddTouch({4, {40, 40}, TouchPhase::Canceled});
  s.BeginFrame();
  ASSERT_EQ(s.touchCount, 2);
  EXPECT_EQ(s.touches[0].id, 1);
  // The kept touches close up in their old order, so id 3 moves from index 2 to 1.
  EXPECT_EQ(s.touches[1].id, 3);
  EXPECT_EQ(s.touches[1].phase, TouchPhase::Stationary);
  EXPECT_EQ(s.FindTouch(3), &s.touches[1]);
  EXPECT_EQ(s.FindTouch(2), nullptr);
}

TEST(PointerStateTest, TouchesBeyondTheLimitAreRefused) {
  PointerState s;
  for (int i = 0; i < PointerState::kMaxTouches; ++i) EXPECT_TRUE(s.AddTouch({i, {}, TouchPhase::Began}));
  EXPECT_FALSE(s.AddTouch({99, {}, TouchPhase::Began}));
  EXPECT_EQ(s.touchCount, PointerState::kMaxTouches);
}

}  // namespace
}  // namespace platform
