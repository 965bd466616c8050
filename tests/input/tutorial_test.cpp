/*
 * Checks how a player is led through the first touches: the hand and ring that point at one target
 * after another, the manager that enables a tutorial by level, and the first-tap prompt. The
 * tutorial tests press the screen where a world point projects. A hit on the current target hides
 * hand and ring at once, and a second later currentIndex moves on and they appear at the next
 * target. Most checks therefore depend on how much time has been run since the press.
 */
#include "input/tutorial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/game_controller.h"
#include "input/input_controller.h"
#include "input/tap_to_play_button.h"
#include "input/touch_gesture.h"
#include "input/tutorial_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace game {
namespace {

using platform::Vec2;
using platform::Vec3;

// A turned camera away from the origin, three targets in its view, the hub, a canvas with the hand and
// the ring. The tutorial is enabled by the test, as the manager would.
class TutorialTest : public testing_support::SceneFixture {
 protected:
  // The targets are set in the camera's own space, at x -1.5, 0 and 1.5, one unit down and six
  // ahead, so they stay in view although the camera is moved and turned. The hand starts inactive
  // with alpha 0, which lets tests see both its activation and its fade.
  TutorialTest() {
    Make("Input").Add<InputController>();
    platform::SceneObject& eye = Make("Main Camera");
    eye.set_tag("MainCamera");
    eye.SetPosition({3, 5, -4});
    eye.SetRotation(platform::Quat::Euler({20, 10, 0}));
    camera_ = &eye.Add<platform::Camera>();
    for (int i = 0; i < 3; ++i)
      targets_.push_back(&MakeTarget(i, eye.TransformPoint({-1.5f + 1.5f * i, -1, 6})));
    platform::SceneObject& canvas = Make("Canvas");
    canvas.Add<platform::Canvas>();
    canvasRect_ = &canvas.Add<platform::UiRect>();
    canvasRect_->size = {720, 1280};
    platform::SceneObject& hand = Make("Hand", &canvas);
    hand.Add<platform::UiRect>();
    group_ = &hand.Add<platform::CanvasGroup>();
    group_->alpha = 0;
    hand.SetActive(false);
    ring_ = &Make("Ring");
    ring_->SetActive(false);
  }

  platform::SceneObject& MakeTarget(int i, Vec3 at) {
    platform::SceneObject& o = Make("Target" + std::to_string(i));
    o.SetPosition(at);
    o.Add<platform::BoxCollider>().size = {0.8f, 0.8f, 0.8f};
    return o;
  }

  // The references are filled in before the first frame runs, so the tutorial starts with its
  // points known. Afterwards the hand is shown and its fade has just begun.
  Tutorial& Start(std::vector<platform::SceneObject*> points) {
    Tutorial& t = Make("Tutorial").Add<Tutorial>();
    for (platform::SceneObject* p : points) t.points.push_back(p);
    t.touchGesture = &group_->object();
    t.touchCircle = ring_;
    t.canvasRectTransform = canvasRect_;
    RunFrames(2);  // first frame, then the fade's start
    return t;
  }

  // Takes two frames, about 0.03 s, which the time checks after it include. The release makes the
  // next call a new press instead of one still held down.
  void PressAt(Vec3 world) {
    Press(camera_->WorldToScreenPoint(world));
    RunFrames(1);
    Release({});
    RunFrames(1);
  }

  bool HandShown() const { return group_->object().activeSelf(); }
  /// Under a raised target's 0.8 box, in its own frame.
  static Vec3 RingUnder(const platform::SceneObject& target) {
    // TransformPoint applies the target's scale to the half box of 0.4, while the gap is only
    // turned, so it keeps its length under a scaled target.
    return target.TransformPoint({0, -0.4f, 0}) - target.rotation() * Vec3(0, Tutorial::kCircleGap, 0);
  }
  /// The level ends while the hand waits on the second target: it goes, and no press brings it back.
  void ExpectTheEndHidesTheTutorial(bool won) {
    GameController& gc = Make("GameController").Add<GameController>();
    Tutorial& t = Start(targets_);
    PressAt(targets_[0]->position());
    RunSeconds(1.1f);
    ASSERT_TRUE(HandShown());
    gc.gameState = GAME_STATE::LEVEL_PLAYING;
    won ? gc.OnLevelEnd() : gc.OnLevelFailed();
    RunFrames(1);
    EXPECT_FALSE(HandShown()) << "not over the panel";
    EXPECT_FALSE(ring_->activeSelf());
    PressAt(targets_[1]->position());
    // Twice the usual wait: had the press counted, currentIndex would be 2 by now.
    RunSeconds(2);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(t.currentIndex, 1);
  }
  /// The hand's point on the screen, in pixels: its place on the canvas plus the canvas centre.
  Vec2 HandOnScreen() const {
    // The canvas is 720 by 1280, so its centre is (360, 640). The sum is in pixels only while one
    // canvas unit equals one pixel of the view.
    Vec3 local = group_->object().localPosition();
    return {local.x + 360, local.y + 640};
  }
  void ExpectHandOver(const platform::SceneObject& target) {
    ASSERT_TRUE(HandShown());
    const Vec2 screen = camera_->WorldToScreenPoint(target.position());
    testing_support::ExpectNear({HandOnScreen().x, HandOnScreen().y, 0}, {screen.x, screen.y, 0}, 0.01f);
    EXPECT_FLOAT_EQ(group_->object().localPosition().z, 1);
    // The fixture's targets stand well above the ground: the ring lies right under each box.
    testing_support::ExpectNear(ring_->position(), RingUnder(target), 1e-4f);
    EXPECT_TRUE(ring_->activeSelf());
  }

  platform::Camera* camera_ = nullptr;
  std::vector<platform::SceneObject*> targets_;
  platform::UiRect* canvasRect_ = nullptr;
  platform::CanvasGroup* group_ = nullptr;
  platform::SceneObject* ring_ = nullptr;
};

TEST_F(TutorialTest, GuidesThePressesTargetByTargetOneSecondApart) {
  Tutorial& t = Start(targets_);
  ExpectHandOver(*targets_[0]);
  // Half of the 0.5 s fade: a quadratic ease-out gives 1 - (1 - 0.5)^2 = 0.75, where a linear fade
  // would give 0.5.
  RunSeconds(0.25f);
  EXPECT_NEAR(group_->alpha, 0.75f, 0.04f) << "half-way through the default ease-out";
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(group_->alpha, 1) << "faded in over 0.5 s";

  for (int i = 0; i < 2; ++i) {
    PressAt(targets_[i]->position());
    EXPECT_FALSE(HandShown()) << "gone at once on the press of target " << i;
    EXPECT_FALSE(ring_->activeSelf());
    // With the press's own two frames this is about 0.93 s after it, still inside the wait. The
    // next 0.15 s passes one second and runs only a little way into the new fade.
    RunSeconds(0.9f);
    EXPECT_FALSE(HandShown()) << "not back before a second";
    EXPECT_FLOAT_EQ(group_->alpha, 0) << "faded out while hidden";
    EXPECT_EQ(t.currentIndex, i);
    RunSeconds(0.15f);
    EXPECT_EQ(t.currentIndex, i + 1);
    ExpectHandOver(*targets_[i + 1]);
    EXPECT_LT(group_->alpha, 0.5f) << "fades in again from nothing";
    RunSeconds(0.55f);
    EXPECT_FLOAT_EQ(group_->alpha, 1);
  }
  // No target follows, so currentIndex has to stay at 2, the last valid index into points.
  PressAt(targets_[2]->position());
  RunSeconds(3);
  EXPECT_FALSE(HandShown()) << "silent after the last target";
  EXPECT_FALSE(ring_->activeSelf());
  EXPECT_EQ(t.currentIndex, 2);
  EXPECT_FLOAT_EQ(group_->alpha, 0);
}

TEST_F(TutorialTest, PressesOffTheCurrentTargetChangeNothing) {
  Tutorial& t = Start(targets_);
  const Vec3 hand = group_->object().localPosition();
  PressAt(targets_[1]->position());                        // another target
  PressAt(camera_->object().TransformPoint({0, 30, 20}));  // nothing at all
  RunSeconds(1.5f);
  EXPECT_EQ(t.currentIndex, 0);
  EXPECT_TRUE(HandShown());
  EXPECT_EQ(group_->object().localPosition(), hand);
}

// With the target turned like the camera, its face is square to the view, so the distance from ray
// to box is simply the sideways offset less half the box, 0.4.
TEST_F(TutorialTest, APressThatOnlyGrazesTheTargetCounts) {
  Tutorial& t = Start(targets_);
  // Facing the camera, 0.6 from the centre of a 0.8 box: the ray misses by 0.2, inside the cast's 0.3.
  targets_[0]->SetRotation(camera_->object().rotation());
  PressAt(targets_[0]->position() + camera_->object().rotation() * Vec3(0.8f, 0, 0));
  RunSeconds(1.1f);
  EXPECT_EQ(t.currentIndex, 0) << "0.4 off is a miss";
  PressAt(targets_[0]->position() + camera_->object().rotation() * Vec3(0.6f, 0, 0));
  RunSeconds(1.1f);
  EXPECT_EQ(t.currentIndex, 1);
}

// Each press that counts brings its own advance a second later, so two come due here. The second
// finds the index already on the last target and has to leave it there, with the hand still shown.
TEST_F(TutorialTest, ASecondPressDuringTheWaitNeverPassesTheLastTarget) {
  Tutorial& t = Start({targets_[0], targets_[1]});
  PressAt(targets_[0]->position());
  PressAt(targets_[0]->position());  // still the current target during the wait
  RunSeconds(3);
  EXPECT_EQ(t.currentIndex, 1);
  ExpectHandOver(*targets_[1]);
}

// The same two presses with a third target in the list: the advances take the index from 0 to 1 to
// 2, and the hand ends over a target whose predecessor was never pressed.
TEST_F(TutorialTest, TwoPressesDuringTheWaitSkipATarget) {
  Tutorial& t = Start(targets_);
  PressAt(targets_[0]->position());
  PressAt(targets_[0]->position());
  RunSeconds(1.5f);
  EXPECT_EQ(t.currentIndex, 2);
  ExpectHandOver(*targets_[2]);
}

// Counted from the first press, the early one comes at about 0.53 s. The index reaches 1 at 1 s,
// and the check at about 1.17 s finds no hand there. The early press's own second ends at about
// 1.53 s, before the check at about 1.67 s.
TEST_F(TutorialTest, APressOnTheComingTargetDuringTheWaitCounts) {
  Tutorial& t = Start(targets_);
  PressAt(targets_[0]->position());
  RunSeconds(0.5f);
  PressAt(targets_[1]->position());  // quicker than the hand
  RunSeconds(0.6f);
  EXPECT_EQ(t.currentIndex, 1);
  EXPECT_FALSE(HandShown()) << "no hand on a button already pressed";
  EXPECT_FALSE(ring_->activeSelf());
  RunSeconds(0.5f);
  EXPECT_EQ(t.currentIndex, 2) << "a second after the early press";
  ExpectHandOver(*targets_[2]);
  PressAt(targets_[2]->position());
  RunSeconds(2);
  EXPECT_FALSE(HandShown());
}

// The early press still counts when the index reaches its target; as nothing follows, the index
// stays at 1 and the hand stays away.
TEST_F(TutorialTest, AnEarlyPressOnTheLastTargetEndsTheTutorial) {
  Tutorial& t = Start({targets_[0], targets_[1]});
  PressAt(targets_[0]->position());
  PressAt(targets_[1]->position());
  RunSeconds(3);
  EXPECT_EQ(t.currentIndex, 1);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(ring_->activeSelf());
}

TEST_F(TutorialTest, AWonLevelHidesHandAndRingForGood) { ExpectTheEndHidesTheTutorial(true); }
TEST_F(TutorialTest, AFailedLevelHidesHandAndRingForGood) { ExpectTheEndHidesTheTutorial(false); }

// The prompt is built before Start, so its gesture is already in the scene when the tutorial has
// its first frame.
TEST_F(TutorialTest, WhileATutorialRunsTheFirstTapPromptShowsNoHand) {
  platform::SceneObject& prompt = Make("TapToPlay");
  platform::SceneObject& hand = Make("Hand", &prompt);
  TouchGesture& gesture = hand.Add<TouchGesture>();
  Make("Tip", &hand);
  gesture.touchDot = &Make("Dot", &prompt).Add<platform::UiImage>();
  Start(targets_);
  EXPECT_TRUE(HandShown()) << "the tutorial's hand";
  EXPECT_FALSE(hand.activeSelf()) << "the prompt's hand";
  EXPECT_FALSE(gesture.touchDot->object().activeSelf());
  EXPECT_TRUE(prompt.activeSelf()) << "the prompt's text stays";
}

// A point straight ahead of the camera projects to the middle of the view at any distance, hence
// (0, 0) on the canvas. CheckTarget compares with a small tolerance: an offset of 5e-6 passes,
// 0.001 does not.
TEST_F(TutorialTest, PlacementFollowsTheTargetsWorldPoint) {
  Tutorial& t = Start({targets_[0]});
  t.PlaceTapGesture(camera_->object().TransformPoint({0, 0, 7}));
  testing_support::ExpectNear(group_->object().localPosition(), Vec3(0, 0, 1), 1e-3f);  // the view's centre
  EXPECT_TRUE(t.CheckTarget(targets_[0]->position()));
  EXPECT_TRUE(t.CheckTarget(targets_[0]->position() + Vec3(0, 5e-6f, 0))) << "approximately equal";
  EXPECT_FALSE(t.CheckTarget(targets_[0]->position() + Vec3(0, 0.001f, 0)));
  EXPECT_FALSE(t.CheckTarget(targets_[1]->position())) << "only the current target";
}

TEST_F(TutorialTest, TheHandIsPlacedInTheCanvasRectanglesOwnUnitsFromItsCentre) {
  Tutorial& t = Start({targets_[0]});
  platform::SceneObject& frame = Make("Frame", &canvasRect_->object());
  platform::UiRect& rect = frame.Add<platform::UiRect>();
  rect.size = {400, 300};
  t.canvasRectTransform = &rect;
  // Each hand is (viewport - 0.5) times the rectangle's size: (0.25 - 0.5) * 400 = -100 and (0.75
  // - 0.5) * 300 = 75, with z kept at 1.
  struct Case {
    Vec2 viewport;
    Vec3 hand;
  } cases[] = {{{0.5f, 0.5f}, {0, 0, 1}},
               {{0.25f, 0.75f}, {-100, 75, 1}},
               {{1, 0}, {200, -150, 1}},
               {{0.1f, 0.9f}, {-160, 120, 1}}};
  const Vec2 view = host().viewSize();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << ", " << c.viewport.y);
    const platform::Ray ray = camera_->ScreenPointToRay({c.viewport.x * view.x, c.viewport.y * view.y});
    // The ray leaves through the chosen viewport point, so any distance along it projects back to
    // that point.
    t.PlaceTapGesture(ray.origin + ray.direction * 7);
    testing_support::ExpectNear(group_->object().localPosition(), c.hand, 1e-2f);
  }
}

// The place under this box would be 0 - 0.4 - 0.02 = -0.42, below height 0. The ring keeps the
// target's x and z but takes the fixed height 0.5 instead.
TEST_F(TutorialTest, ARingTargetOffTheGroundLiesAtHalfAUnit) {
  platform::SceneObject& target = MakeTarget(9, {4, 0, 9});
  Start({&target});
  testing_support::ExpectNear(ring_->position(), Vec3(4, 0.5f, 9), 1e-6f);
}

// A jump button hangs in the camera's rig, tilted with it, more than a unit above the ground: its ring
// lies under it, turned with it, and so shows round the button on the screen instead of cut off below.
TEST_F(TutorialTest, ARaisedTargetsRingLiesUnderItsBoxTurnedWithIt) {
  platform::SceneObject& button = MakeTarget(9, {-1, 1.3f, -2.8f});
  button.SetRotation(platform::Quat::Euler({25, 0, 0}));
  button.SetLocalScale({0.7f, 0.3f, 0.5f});
  Start({&button});
  const Vec3 expected = button.TransformPoint({0, -0.4f, 0}) - button.rotation() * Vec3(0, 0.02f, 0);
  testing_support::ExpectNear(ring_->position(), expected, 1e-5f);
  // The scale turns 0.4 into 0.4 * 0.3 = 0.12, and the 25 degree tilt shortens both that and the
  // gap by 0.906: 1.3 - 0.109 - 0.018 is about 1.173.
  EXPECT_NEAR(ring_->position().y, 1.3f - 0.12f * std::cos(25 * platform::kDegToRad) - 0.02f * 0.906f, 1e-3f);
  EXPECT_NEAR(platform::Dot(ring_->rotation() * Vec3::Up(), button.rotation() * Vec3::Up()), 1, 1e-5f);
}

// The manager picks a tutorial by the level counter.
class TutorialManagerTest : public testing_support::SceneFixture {};

// Level counters start at 0, and only tutorials 0 and 1 can be picked, if they exist: counter 1
// with a single tutorial enables none, and counter 2 enables none even with three.
TEST_F(TutorialManagerTest, EnablesTheFirstTutorialInLevelOneTheSecondInLevelTwoAndNoneLater) {
  struct Case {
    int32_t level;
    int count;    // tutorials on the manager's object
    int enabled;  // index of the tutorial that runs, -1 for none
  };
  for (Case c : {Case{0, 2, 0}, Case{1, 2, 1}, Case{2, 2, -1}, Case{7, 2, -1}, Case{1, 1, -1}, Case{0, 3, 0},
                 Case{2, 3, -1}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.count << " tutorials");
    // A new host for each case drops the previous manager, so instance() has to name the one made
    // below.
    RestartHost();
    Make("Input").Add<InputController>();
    GameController& gc = Make("GameController").Add<GameController>();
    gc.currLevelIndex = c.level;
    platform::SceneObject& o = Make("TutorialManager");
    TutorialManager& manager = o.Add<TutorialManager>();
    std::vector<Tutorial*> tutorials;
    for (int i = 0; i < c.count; ++i) {
      tutorials.push_back(&o.Add<Tutorial>());
      // Disabled before any frame runs, so a tutorial found enabled was enabled by the manager.
      tutorials.back()->SetEnabled(false);
    }
    RunFrames(2);
    EXPECT_EQ(TutorialManager::instance(), &manager);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(tutorials[i]->enabled(), i == c.enabled) << i;
    EXPECT_EQ(manager.GetActiveTutorial(), c.enabled < 0 ? nullptr : tutorials[c.enabled]);
  }
}

// The first-tap prompt: a hand with a dot on its fingertip under a group that fades out.
class TapPromptTest : public testing_support::SceneFixture {
 protected:
  // The dot is the hand's sibling, so parenting alone would not carry it along, while Tip is the
  // hand's child and moves with it. No GameController is made here: only the level-start test adds
  // one, so the other tests need the prompt to work without it.
  TapPromptTest() {
    Make("Input").Add<InputController>();
    prompt_ = &Make("Prompt");
    prompt_->SetPosition({200, 300, 0});
    group_ = &prompt_->Add<platform::CanvasGroup>();
    animator_ = &prompt_->Add<platform::Animator>();
    prompt_->Add<TapToPlayButton>();
    platform::SceneObject& hand = Make("Hand", prompt_);
    hand.SetLocalPosition({40, -30, 0});
    gesture_ = &hand.Add<TouchGesture>();
    Make("Tip", &hand).SetLocalPosition({-12, 25, 0});
    platform::SceneObject& dot = Make("Dot", prompt_);
    gesture_->touchDot = &dot.Add<platform::UiImage>();
    gesture_->text = &Make("Text", prompt_).Add<platform::TextLabel>();
  }

  platform::SceneObject* prompt_ = nullptr;
  platform::CanvasGroup* group_ = nullptr;
  platform::Animator* animator_ = nullptr;
  TouchGesture* gesture_ = nullptr;
};

TEST_F(TapPromptTest, ItsTextsGetAShadowUnlessTheSceneGaveThemOne) {
  platform::TextLabel& own = Make("Own", prompt_).AddChild("Deeper").Add<platform::TextLabel>();
  own.shadowColor = {0.2f, 0, 0, 1};
  RunFrames(1);
  EXPECT_EQ(gesture_->text->shadowColor, TapToPlayButton::kTextShadow) << "white on the white ice theme";
  EXPECT_EQ(own.shadowColor, (platform::Rgba{0.2f, 0, 0, 1}));
}

// The hand moves after the first frame, so this checks following and not just the starting place.
// Prompt, hand and tip add up to 200 + 70 - 12 = 258 and 300 + 10 + 25 = 335.
TEST_F(TapPromptTest, TheDotRidesTheFingertip) {
  RunFrames(1);
  gesture_->object().SetLocalPosition({70, 10, 0});
  RunFrames(1);
  testing_support::ExpectNear(gesture_->touchDot->object().position(), Vec3(258, 335, 0), 1e-4f);
}

TEST_F(TapPromptTest, APressHidesTheHandAtOnceAndFadesItsParentOutInHalfASecond) {
  RunFrames(1);
  Press({10, 10});
  RunFrames(2);  // the press, then the fade's start
  EXPECT_FALSE(gesture_->object().activeSelf()) << "the hand vanishes at once";
  EXPECT_TRUE(prompt_->activeSelf());
  // The same ease-out run from 1 down to 0: at half time 1 - 0.75 = 0.25 is left.
  RunSeconds(0.25f);
  EXPECT_NEAR(group_->alpha, 0.25f, 0.04f) << "half-way through the default ease-out";
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(group_->alpha, 0);

  // A later press fades the parent again; the hand stays gone.
  group_->alpha = 1;
  // The pointer is still down from the first press; the release and the frame after it make the
  // next one a new press.
  Release({10, 10});
  RunFrames(1);
  Press({10, 10});
  RunSeconds(1);
  EXPECT_FLOAT_EQ(group_->alpha, 0);
  EXPECT_FALSE(gesture_->object().activeSelf()) << "it does not come back";
}

TEST_F(TapPromptTest, AnimationEventsSetThePromptTexts) {
  gesture_->OnHoldToShootTouchStarted();
  EXPECT_EQ(gesture_->text->text(), "HOLD TO GROW");
  gesture_->OnHoldToShootTouchRemoved();
  EXPECT_EQ(gesture_->text->text(), "RELEASE TO FALL");
}

// The trigger is checked unset after a frame without input, so it is the press that starts the
// level and the fade. The test calls OnFadeEnd itself, which checks the removal without waiting
// for an animation to finish.
TEST_F(TapPromptTest, TheLevelStartPlaysTheFadeOutAndItsEndRemovesThePrompt) {
  GameController& gc = Make("GameController").Add<GameController>();
  RunFrames(1);
  EXPECT_FALSE(animator_->IsTriggerSet("fade_out"));
  Press({10, 10});
  RunFrames(1);
  ASSERT_EQ(gc.gameState, GAME_STATE::LEVEL_PLAYING);
  EXPECT_TRUE(animator_->IsTriggerSet("fade_out"));
  prompt_->Get<TapToPlayButton>()->OnFadeEnd();
  EXPECT_FALSE(prompt_->activeSelf());
}

}  // namespace
}  // namespace game
