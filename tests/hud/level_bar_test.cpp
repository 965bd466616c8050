/*
 * Drives the level bar, its subgoal circles and the sublevel counter on hand-built scene objects,
 * then reads back texts, fill, colours and visibility. The fixture builds a bar with three circles
 * in a known starting look and keeps pointers to them, and its small readers turn a circle index
 * into a state to compare. Two ways of completing subgoals are told apart: SetSubgoals lays out a
 * whole count at once with no animation, while SetSubgoalComplete finishes one circle with a tween
 * that needs frames to run. The counter tests share no state with the bar.
 */
#include "hud/level_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "hud/subgoal_circle.h"
#include "hud/sublevel_counter.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_shadow.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace {

// kGold and kShadow are what a completed circle must take on, kGrey and kNoShadow what it starts
// with. All four differ, so a colour check tells a touched circle from an untouched one.
constexpr platform::Rgba kGold = {1, 0.8f, 0.2f, 1};
constexpr platform::Rgba kShadow = {0.5f, 0.3f, 0, 0.6f};
constexpr platform::Rgba kGrey = {0.5f, 0.5f, 0.5f, 1};
constexpr platform::Rgba kNoShadow = {0, 0, 0, 0.5f};

// Three circles, each with its tick and marker hidden, in the colours of a fresh layout.
class LevelBarTest : public testing_support::SceneFixture {
 protected:
  LevelBarTest() { Build(); }
  // Clears the scene first, so a test can call this again to start over. Both bar_ and circles_
  // are overwritten here, and references taken from an earlier build must not be used afterwards.
  void Build() {
    scene().Clear();
    platform::SceneObject& root = Make("LevelBar");
    bar_ = &root.Add<game::LevelBar>();
    bar_->levelBarForeground = &Make("Foreground", &root).Add<platform::UiImage>();
    bar_->currentLevelText = &Make("Current", &root).Add<platform::TextLabel>();
    bar_->nextLevelText = &Make("Next", &root).Add<platform::TextLabel>();
    for (int i = 0; i < 3; ++i) {
      platform::SceneObject& o = Make("Circle" + std::to_string(i), &root);
      o.Add<platform::UiImage>().color = kGrey;
      o.Add<platform::UiShadow>().color = kNoShadow;
      auto& circle = o.Add<game::SubgoalCircle>();
      // The push order fixes the index: circles_[i] and subgoalCircles[i] are the same circle,
      // which lets the tests pass one number to both.
      bar_->subgoalCircles.push_back(&circle);
      circle.tickImage = &Make("Tick", &o).Add<platform::UiImage>();
      circle.activeImage = &Make("Active", &o).Add<platform::UiImage>();
      // Tick and marker start hidden so that a visible one must come from the call under test.
      circle.tickImage->object().SetActive(false);
      circle.activeImage->object().SetActive(false);
      circle.defaultColor = kGold;
      circle.completedShadowColor = kShadow;
      circles_[i] = &circle;
    }
  }
  bool Ticked(int i) const { return circles_[i]->tickImage->object().activeSelf(); }
  bool Marked(int i) const { return circles_[i]->activeImage->object().activeSelf(); }
  platform::Rgba Colour(int i) const { return circles_[i]->object().Get<platform::UiImage>()->color; }
  platform::Rgba Shadow(int i) const { return circles_[i]->object().Get<platform::UiShadow>()->color; }
  float Fill() const { return bar_->levelBarForeground->fillAmount; }

  game::LevelBar* bar_ = nullptr;
  std::array<game::SubgoalCircle*, 3> circles_{};
};

TEST_F(LevelBarTest, SetLevelShowsThisAndTheNextNumberCountedFromOne) {
  // The argument counts from zero and the labels from one: 41 shows 42 for this level and 43 for
  // the next.
  bar_->SetLevel(0);
  EXPECT_EQ(bar_->currentLevelText->text(), "1");
  EXPECT_EQ(bar_->nextLevelText->text(), "2");
  bar_->SetLevel(41);
  EXPECT_EQ(bar_->currentLevelText->text(), "42");
  EXPECT_EQ(bar_->nextLevelText->text(), "43");
}

TEST_F(LevelBarTest, SetSubgoalsCompletesTheReachedCirclesActivatesTheNextAndFillsByHalves) {
  struct Case {
    int subgoals;
    float fill;
    std::array<bool, 3> ticked, marked;
  };
  // The fill is half the count, so 1 gives 0.5 and 2 already fills the bar. Circles below the
  // count are ticked and the one at index count is marked: with 2, circles 0 and 1 are ticked and
  // circle 2 is marked.
  for (Case c : {Case{0, 0, {false, false, false}, {true, false, false}},
                 Case{1, 0.5f, {true, false, false}, {false, true, false}},
                 Case{2, 1.0f, {true, true, false}, {false, false, true}}}) {
    // A fresh bar for each case, or the ticks and colours of the case before would carry over and
    // hide a missing change.
    Build();
    bar_->SetSubgoals(c.subgoals);
    EXPECT_FLOAT_EQ(Fill(), c.fill) << c.subgoals;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Ticked(i), c.ticked[i]) << c.subgoals << " circle " << i;
      EXPECT_EQ(Marked(i), c.marked[i]) << c.subgoals << " circle " << i;
      EXPECT_EQ(Colour(i), i < c.subgoals ? kGold : kGrey) << c.subgoals << " circle " << i;
      EXPECT_EQ(Shadow(i), i < c.subgoals ? kShadow : kNoShadow) << c.subgoals << " circle " << i;
    }
    // The scale stays at one here, while SetSubgoalComplete starts its tick at six.
    EXPECT_EQ(circles_[0]->tickImage->object().localScale(), platform::Vec3::One()) << "no pop";
  }
}

TEST_F(LevelBarTest, OtherSubgoalCountsKeepTheCirclesAndTheFill) {
  // A quarter is no multiple of a half or a third, so a fill written by either completion path
  // would show.
  bar_->SetProgress(0.25f);
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  // Three is the first count with no circle left to mark, five lies further out and minus one lies
  // below the range. Each must leave the bar as it was.
  for (int subgoals : {3, 5, -1}) {
    bar_->SetSubgoals(subgoals);
    EXPECT_FLOAT_EQ(Fill(), 0.25f) << subgoals;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Ticked(i) || Marked(i)) << subgoals;
  }
}

TEST_F(LevelBarTest, SetSubgoalCompletePopsTheTickOfThatCircleOnlyAndFillsByThirds) {
  // The marker is switched on first, otherwise the later check that it is hidden would pass
  // without the call doing anything.
  circles_[1]->SetActive();
  bar_->SetSubgoalComplete(1);
  // The expected value is 0.66 itself and not two thirds: EXPECT_FLOAT_EQ allows a few rounding
  // steps, so 0.6667 would fail.
  EXPECT_FLOAT_EQ(Fill(), 0.66f);
  EXPECT_FALSE(Marked(1));
  EXPECT_EQ(Shadow(1), kShadow);
  EXPECT_EQ(Colour(1), kGold);
  platform::SceneObject& tick = circles_[1]->tickImage->object();
  // The large scale is set at once, before a frame has run, while the tick becomes visible in the
  // first frame of the tween.
  EXPECT_EQ(tick.localScale(), platform::Vec3::One() * 6);
  RunFrames(1);
  EXPECT_TRUE(Ticked(1)) << "shown as its tween starts";
  EXPECT_LT(tick.localScale().x, 6.0f);
  EXPECT_GT(tick.localScale().x, 0.5f) << "shrinking";
  RunSeconds(0.75f);
  testing_support::ExpectNear(tick.localScale(), platform::Vec3::One() * 0.5f);
  for (int i : {0, 2}) {
    EXPECT_FALSE(Ticked(i));
    EXPECT_EQ(Colour(i), kGrey);
    EXPECT_EQ(circles_[i]->tickImage->object().localScale(), platform::Vec3::One());
  }
  // The fill follows the index passed in and not the number of circles done: finishing circle 0
  // after circle 1 takes it from 0.66 back to 0.33.
  bar_->SetSubgoalComplete(0);
  EXPECT_FLOAT_EQ(Fill(), 0.33f);
  bar_->SetSubgoalComplete(2);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
}

TEST_F(LevelBarTest, TheTickOvershootsOnTheWayDown) {
  bar_->SetSubgoalComplete(0);
  platform::SceneObject& tick = circles_[0]->tickImage->object();
  // Starts at the tween's first scale, so the minimum can only fall as the frames go by.
  float smallest = 6;
  for (int f = 0; f < 50; ++f) {
    RunFrames(1);
    smallest = std::min(smallest, tick.localScale().x);
  }
  EXPECT_LT(smallest, 0.5f) << "OutBack passes the end before it settles";
}

class SublevelCounterTest : public testing_support::SceneFixture {};

TEST_F(SublevelCounterTest, ShowsOneIconPerSublevelAndMarksPassedOnes) {
  auto& counter = Make("Counter").Add<game::SublevelCounter>();
  for (int i = 0; i < 4; ++i) {
    platform::SceneObject& icon = Make("Icon" + std::to_string(i), &counter.object());
    icon.Add<platform::UiImage>().sprite = "todo";
    counter.sublevelIcons.push_back(&icon);
  }
  counter.passedSublevelSprite = "done";
  counter.SetNumSublevels(2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(counter.sublevelIcons[i]->activeSelf(), i < 2) << i;
  counter.SetNumSublevels(0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(counter.sublevelIcons[i]->activeSelf()) << i;
  // Nine is more than the four icons, so the count must stop at the end of the list.
  counter.SetNumSublevels(9);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(counter.sublevelIcons[i]->activeSelf()) << i;
  // Marks the icon at index 2 alone. Icons 0 and 1 keep their sprite, so a caller has to report
  // each passed sublevel in turn.
  counter.UpdateSublevelCounter(2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(counter.sublevelIcons[i]->Get<platform::UiImage>()->sprite, i == 2 ? "done" : "todo") << i;
}

}  // namespace
