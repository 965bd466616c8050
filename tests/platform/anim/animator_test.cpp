/*
 * Exercises the animator without running frames: triggers, bools and Play calls are made directly,
 * then read back as current values and as entries in its call log. A controller, when attached,
 * decides which names are accepted, and a refused call raises a warning and leaves no entry. The
 * log is also tested alone, for what it keeps once its ring or its table of names is full.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

int Count(const Animator& a, AnimatorCall call, std::string_view name) {
  return a.calls().Count(static_cast<int32_t>(call), name);
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : animator_(object_.Add<Animator>()) {
    // Jump is on both layers and the other states on one each, so a search can be told apart from
    // a request for a given layer.
    controller_.layers = {{"Base", {"Idle", "Jump"}}, {"Face", {"Blink", "Jump"}}};
    previous_ = SetWarningListener([this](std::string_view) { ++warnings_; });
  }
  // The listener captures this fixture and is shared by the process, so it has to be taken out
  // before the fixture is gone.
  ~AnimatorTest() override { SetWarningListener(previous_); }

  SceneObject object_{"Racer"};
  Animator& animator_;
  AnimatorController controller_;
  WarningListener previous_;
  int warnings_ = 0;
};

TEST_F(AnimatorTest, RecordsTriggersAndBoolsByName) {
  animator_.SetTrigger("Jump");
  animator_.SetTrigger("Jump");
  animator_.SetTrigger("Die");
  animator_.ResetTrigger("Die");
  animator_.SetBool("isRunning", true);
  EXPECT_EQ(Count(animator_, AnimatorCall::SetTrigger, "Jump"), 2);
  // The log is a history: resetting a trigger clears its value but does not take back the count.
  EXPECT_EQ(Count(animator_, AnimatorCall::SetTrigger, "Die"), 1);
  EXPECT_EQ(Count(animator_, AnimatorCall::ResetTrigger, "Die"), 1);
  EXPECT_TRUE(animator_.IsTriggerSet("Jump"));
  EXPECT_FALSE(animator_.IsTriggerSet("Die"));
  EXPECT_TRUE(animator_.GetBool("isRunning"));
  EXPECT_FALSE(animator_.GetBool("isFalling"));
  // A trigger and a bool of the same name are different parameters.
  EXPECT_FALSE(animator_.GetBool("Jump"));
  const NameLog::Entry* last = animator_.calls().Recent(0);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->kind, static_cast<int32_t>(AnimatorCall::SetBool));
  EXPECT_EQ(last->nameView(), "isRunning");
  // Bools are logged as numbers, with true as 1.
  EXPECT_EQ(last->value, 1);
}

TEST_F(AnimatorTest, PlayFindsTheFirstLayerWithTheState) {
  animator_.controller = &controller_;
  struct Case {
    const char* state;
    int layer;
    // With layer -1 the layers are searched in order, so Jump resolves to 0 although layer 1 has
    // it too. The refused cases are a state missing from the given layer, a state found nowhere
    // and a layer that does not exist.
    int expectLayer;  // -1: refused
  } cases[] = {{"Idle", -1, 0},  {"Blink", -1, 1}, {"Jump", -1, 0}, {"Jump", 1, 1},
               {"Blink", 0, -1}, {"Swim", -1, -1}, {"Idle", 5, -1}};
  for (const Case& c : cases) {
    // Empties the log so that the total and the latest entry speak for this case only; the
    // warnings keep adding up to three.
    animator_.ClearCalls();
    bool played = animator_.Play(c.state, c.layer, 0.25f);
    EXPECT_EQ(played, c.expectLayer >= 0) << c.state << " " << c.layer;
    if (!played) {
      EXPECT_EQ(animator_.calls().total(), 0u);
      continue;
    }
    EXPECT_EQ(animator_.CurrentState(c.expectLayer), c.state);
    const NameLog::Entry* e = animator_.calls().Recent(0);
    EXPECT_EQ(e->layer, c.expectLayer);
    EXPECT_EQ(e->value, 0.25f);
  }
  EXPECT_EQ(warnings_, 3);
  EXPECT_TRUE(animator_.HasState(1, "Blink"));
  EXPECT_FALSE(animator_.HasState(0, "Blink"));
  EXPECT_FALSE(animator_.HasState(2, "Idle"));
}

TEST_F(AnimatorTest, WithoutAControllerAnyStatePlaysOnLayerZero) {
  EXPECT_TRUE(animator_.Play("Victory"));
  EXPECT_EQ(animator_.CurrentState(0), "Victory");
  EXPECT_EQ(Count(animator_, AnimatorCall::Play, "Victory"), 1);
  // HasState looks in the controller, so without one it is false even for the state now playing.
  EXPECT_FALSE(animator_.HasState(0, "Victory"));
}

TEST_F(AnimatorTest, ControllerWithParametersRefusesUnknownNames) {
  controller_.triggers = {"Jump"};
  controller_.bools = {"isRunning"};
  animator_.controller = &controller_;
  animator_.SetTrigger("Jmup");
  animator_.SetBool("isRuning", true);
  animator_.SetTrigger("Jump");
  EXPECT_EQ(warnings_, 2);
  // The misspelt trigger and bool are dropped before logging, which leaves only the valid Jump.
  EXPECT_EQ(animator_.calls().total(), 1u);
  EXPECT_TRUE(animator_.IsTriggerSet("Jump"));
}

TEST(NameLogTest, RingKeepsTheLastCallsAndCountsKeepEveryCall) {
  NameLog log;
  for (int i = 0; i < 40; ++i) log.Record(0, i % 2 ? "odd" : "even", i, static_cast<float>(i));
  EXPECT_EQ(log.total(), 40u);
  EXPECT_EQ(log.Count(0, "odd"), 20);
  // Counts are kept per kind and name together, so the same name under another kind starts at
  // zero.
  EXPECT_EQ(log.Count(1, "odd"), 0);
  EXPECT_EQ(log.Recent(0)->layer, 39);
  // The 40 calls carry layers 0 to 39, so the oldest one still held is 40 - kRingSize; one step
  // further back gives null.
  EXPECT_EQ(log.Recent(NameLog::kRingSize - 1)->layer, 40 - static_cast<int>(NameLog::kRingSize));
  EXPECT_EQ(log.Recent(NameLog::kRingSize), nullptr);
}

TEST(NameLogTest, LongNamesAreCutAndExtraNamesOverflow) {
  NameLog log;
  std::string longName(100, 'x');
  log.Record(0, longName);
  // The full 100-character name still finds its entry, although the stored one is cut.
  EXPECT_EQ(log.Count(0, longName), 1);
  EXPECT_EQ(log.Recent(0)->nameView().size(), NameLog::kNameSize - 1);
  for (size_t i = 0; i < NameLog::kMaxNames + 3; ++i) log.Record(1, "n" + std::to_string(i));
  // With one slot taken, kMaxNames - 1 remain for kMaxNames + 3 new names, so 4 find no room. They
  // still count in the total.
  EXPECT_EQ(log.overflowCount(), 4u);  // the long name took one slot
  EXPECT_EQ(log.total(), NameLog::kMaxNames + 4);
}

}  // namespace
}  // namespace platform
