/*
 * Plays animation clips on scene objects frame by frame and checks the poses, events and state
 * changes that result. In the frame tests a trigger or bool picks a transition, the state's clip
 * is sampled, its curves are written to child objects by path, and its events call methods on
 * components by name. A transition takes one frame to enter its state at time zero, so many frame
 * counts here are one more than the clip time suggests. The remaining tests load clips and
 * controllers from JSON, first small ones written on the spot and then the game's own assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/register_types.h"
#include "platform/content/content.h"
#include "platform/content/content_error.h"
#include "platform/content/content_test_types.h"
#include "platform/content/type_registry.h"
#include "platform/scene/scene_test_host.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"

namespace platform {
namespace {

/// Counts the clip events that reach it.
struct EventProbe : Component {
  int landed = 0;
  int beats = 0;
  std::string said;
  void Landed() { ++landed; }
  void Beat() { ++beats; }
  void Say(std::string s) { said = std::move(s); }
  void Hide() { object().SetActive(false); }
  // Clip events find their target by these registered names, so a method left out here could not
  // be called from a clip.
  static void Reflect(TypeBuilder<EventProbe>& t) {
    t.Method("Landed", &EventProbe::Landed)
        .Method("Beat", &EventProbe::Beat)
        .Method("Say", &EventProbe::Say)
        .Method("Hide", &EventProbe::Hide);
  }
};

// The registry lasts for the whole process and is shared by the tests, so each type is added only
// if an earlier test has not done so.
void RegisterOnce() {
  TypeRegistry& r = TypeRegistry::Get();
  if (!r.Find("AnimationClip")) RegisterAnimTypes(r);
  if (!r.Find("EventProbe")) r.Add<EventProbe>("EventProbe");
}

AnimationCurve Curve(std::string path, AnimProperty p, std::vector<AnimationKey> keys) {
  AnimationCurve c;
  c.path = std::move(path);
  c.property = p;
  c.keys = std::move(keys);
  return c;
}
// There is always room for four numbers, and a curve uses as many as its property needs: one for
// alpha, three for scale, four for a colour, whose last value defaults to opaque.
AnimationKey Key(float t, float x, float y = 0, float z = 0, float w = 1) { return {t, {{x, y, z, w}}, {}}; }
AnimationKey TurnKey(float t, Vec3 euler) {
  // The angles are stored along with the quaternion made from them, so both forms describe the
  // same turn.
  return {t, {{euler.x, euler.y, euler.z, 1}}, Quat::Euler(euler)};
}

// A racer off the origin with a model under it: jump scales the model up, land bobs it and ends with
// an event, idle loops a beat, and the arm turns only while jumping.
class AnimatorUpdateTest : public scene_test::SceneHostTest {
 protected:
  AnimatorUpdateTest() {
    RegisterOnce();
    jump_.length = 0.5f;
    jump_.curves = {Curve("Model", AnimProperty::Scale, {Key(0, 1, 1, 1), Key(0.5f, 2, 2, 2)}),
                    Curve("Model/Arm", AnimProperty::Rotation, {TurnKey(0, {}), TurnKey(0.5f, {0, 0, 90})})};
    land_.length = 0.25f;
    land_.curves = {Curve("Model", AnimProperty::Position, {Key(0, 0, 0.2f, 0), Key(0.25f, 0, 0.5f, 0)})};
    land_.events = {{0.25f, "", "Landed", {}}};
    idle_.length = 0.5f;
    idle_.loop = true;
    idle_.curves = {Curve("Model", AnimProperty::Position, {Key(0, 0, 0.2f, 0), Key(0.5f, 0, 0.2f, 0)})};
    idle_.events = {{0.1f, "", "Beat", {}}};
    // States are found by index below, in the order of these names. The state pulse gets no clip,
    // and idle comes first because the layer starts in its first state.
    AnimatorLayer base("Base", {"idle", "jump", "land", "pulse"});
    base.states[0].clip = &idle_;
    base.states[1].clip = &jump_;
    base.states[2].clip = &land_;
    // Each row gives the source and target state, a trigger, a bool and the value it must have, an
    // exit time and a fade length in seconds. An exit time of -1 means none, while 1 leaves land
    // when its clip has played through. Only the way into land has a fade, of 0.1 s.
    base.transitions = {{"any", "jump", "jump", "", true, -1, 0},
                        {"any", "land", "land", "", true, -1, 0.1f},
                        {"land", "idle", "", "", true, 1, 0},
                        {"idle", "pulse", "", "pulse", true, -1, 0},
                        {"pulse", "idle", "", "pulse", false, -1, 0}};
    // The layer is copied here, so its clips and transitions have to be set first. The clips
    // themselves are only pointed to, so a test can still add curves to jump_ and see them play.
    controller_.layers = {base};
    controller_.triggers = {"jump", "land"};
    controller_.bools = {"pulse"};

    racer_.SetLocalPosition({3, 0.5f, 7});
    racer_.SetLocalRotation(Quat::Euler({0, 30, 0}));
    model_.SetLocalPosition({0, 0.2f, 0});
    arm_.SetLocalPosition({0.4f, 0.6f, 0});
    probe_ = &racer_.Add<EventProbe>();
    animator_ = &racer_.Add<Animator>();
    animator_->controller = &controller_;
  }

  AnimationClip idle_, jump_, land_;
  AnimatorController controller_;
  SceneObject& racer_ = scene().CreateObject("Racer");
  SceneObject& model_ = scene().CreateObject("Model", &racer_);
  SceneObject& arm_ = scene().CreateObject("Arm", &model_);
  EventProbe* probe_ = nullptr;
  Animator* animator_ = nullptr;
};

TEST_F(AnimatorUpdateTest, ATriggerStartsItsStateAndTheClipPosesTheModel) {
  RunFrames(1);
  EXPECT_EQ(animator_->CurrentState(0), "idle");
  animator_->SetTrigger("jump");
  RunFrames(1);
  EXPECT_EQ(animator_->CurrentState(0), "jump");
  EXPECT_FALSE(animator_->IsTriggerSet("jump")) << "the transition consumes its trigger";
  RunFrames(15);  // a quarter second into the half-second clip
  // Halfway from scale 1 to 2, and for the arm halfway from 0 to 90 degrees. The frame that
  // entered the state did not advance the clip, so 15 frames make exactly 0.25 s.
  EXPECT_NEAR(model_.localScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(Angle(arm_.localRotation(), Quat::Euler({0, 0, 45})), 0, 0.05f);
  RunFrames(30);  // past its end a one-shot holds its last pose
  EXPECT_NEAR(model_.localScale().y, 2, 1e-4f);
  EXPECT_EQ(racer_.localPosition(), (Vec3{3, 0.5f, 7})) << "the animated object itself is not moved";
}

TEST_F(AnimatorUpdateTest, AHeldPoseIsWrittenBackOverOtherWritersAndLeftForTheNextState) {
  animator_->SetTrigger("jump");
  RunFrames(40);  // past the one-shot's end: its pose no longer changes
  const Vec3 heldScale = model_.localScale();
  const Quat heldTurn = arm_.localRotation();
  model_.SetLocalScale({5, 5, 5});
  arm_.SetLocalRotation(Quat::Identity());
  RunFrames(1);
  // Exact equality, since the stored pose is written again each frame even when it has stopped
  // changing.
  EXPECT_EQ(model_.localScale(), heldScale);
  EXPECT_EQ(arm_.localRotation(), heldTurn);
  animator_->SetTrigger("land");
  // One frame takes the transition and two run into the six-frame fade, enough for the scale to
  // leave 2 and the height to leave 0.2.
  RunFrames(3);
  EXPECT_LT(model_.localScale().x, heldScale.x) << "the crossfade moves the held pose again";
  EXPECT_NE(model_.localPosition().y, 0.2f);
}

TEST_F(AnimatorUpdateTest, ACrossfadeBlendsOutWhatTheNewClipDoesNotAnimate) {
  animator_->SetTrigger("jump");
  RunFrames(40);
  animator_->SetTrigger("land");
  RunFrames(1);  // the transition is taken
  EXPECT_TRUE(animator_->InTransition(0));
  RunFrames(3);  // half of the 0.1 s crossfade
  // The land clip has no scale or arm curve, so those fade towards the rest pose: from 2 to 1
  // gives 1.5 at the middle, and from 90 to 0 degrees gives 45.
  EXPECT_NEAR(model_.localScale().x, 1.5f, 0.02f);
  EXPECT_NEAR(Angle(arm_.localRotation(), Quat::Identity()), 45, 1);
  // Seven frames since the transition, 0.117 s, so the fade is over while land itself, at 0.25 s,
  // is still playing.
  RunFrames(4);
  EXPECT_FALSE(animator_->InTransition(0));
  EXPECT_EQ(model_.localScale(), Vec3::One()) << "back at rest once the fade is over";
  EXPECT_EQ(arm_.localRotation(), Quat::Identity());
}

TEST_F(AnimatorUpdateTest, AOneShotEndsWithItsEventOnceThenLeavesByExitTime) {
  animator_->SetTrigger("land");
  RunFrames(1);
  RunFrames(14);  // 0.233 s of 0.25
  EXPECT_EQ(probe_->landed, 0);
  EXPECT_EQ(animator_->CurrentState(0), "land");
  // Sixteen frames into a clip of fifteen. The event sits on the very end of the clip and must
  // fire before the exit time moves the state on to idle.
  RunFrames(2);
  EXPECT_EQ(probe_->landed, 1);
  EXPECT_EQ(animator_->CurrentState(0), "idle");
  RunFrames(60);
  EXPECT_EQ(probe_->landed, 1);
  EXPECT_NEAR(model_.localPosition().y, 0.2f, 1e-5f);
}

TEST_F(AnimatorUpdateTest, LoopingClipsFireTheirEventsEveryPass) {
  // The beat at 0.1 s of each pass falls at 0.1 s and 0.6 s, and the next would come at 1.1 s.
  RunFrames(60);  // two passes of the half-second idle
  EXPECT_EQ(probe_->beats, 2);
  // The start is a fraction of the clip: 0.2 of 0.5 s is 0.1 s, right at the beat.
  animator_->Play("idle", 0, 0.2f);  // entering at the event's time fires it
  RunFrames(1);
  EXPECT_EQ(probe_->beats, 3);
}

TEST_F(AnimatorUpdateTest, PlayEntersAStateAtANormalisedTime) {
  EXPECT_TRUE(animator_->Play("jump", -1, 0.5f));
  RunFrames(1);
  EXPECT_EQ(animator_->CurrentState(0), "jump");
  // The start of 0.5 is also a fraction. Unlike a state entered by a trigger, one entered by Play
  // advances on its first frame, here by 1/60 s of a half-second clip.
  EXPECT_NEAR(animator_->NormalizedTime(0), 0.5f + (1.0f / 60) / 0.5f, 1e-5f);
  // Scale grows by 1 in 0.5 s, or 2 a second, from the 1.5 it has at the middle.
  EXPECT_NEAR(model_.localScale().z, 1.5f + (1.0f / 60) * 2, 1e-4f);
}

TEST_F(AnimatorUpdateTest, ABoolHoldsItsStateWhileItHasTheValue) {
  RunFrames(1);
  animator_->SetBool("pulse", true);
  RunFrames(1);
  EXPECT_EQ(animator_->CurrentState(0), "pulse");
  // Neither transition has an exit time, so the state lasts until the bool changes, however many
  // frames pass.
  RunFrames(10);
  EXPECT_EQ(animator_->CurrentState(0), "pulse");
  animator_->SetBool("pulse", false);
  RunFrames(1);
  EXPECT_EQ(animator_->CurrentState(0), "idle");
}

TEST_F(AnimatorUpdateTest, OpacityAndColourCurvesDriveWidgetsAndAnEventCanSwitchItOff) {
  SceneObject& panel = scene().CreateObject("Panel");
  CanvasGroup& group = panel.Add<CanvasGroup>();
  SceneObject& icon = scene().CreateObject("Icon", &panel);
  UiImage& image = icon.Add<UiImage>();
  EventProbe& probe = panel.Add<EventProbe>();
  AnimationClip fade;
  fade.length = 1;
  // An empty path addresses the animator's own object, and Icon the child below it.
  fade.curves = {Curve("", AnimProperty::Alpha, {Key(0, 1), Key(1, 0)}),
                 Curve("Icon", AnimProperty::Color, {Key(0, 1, 1, 1, 1), Key(1, 1, 0, 0, 0.5f)})};
  fade.events = {{0.5f, "", "Say", {std::string("half")}}, {1, "", "Hide", {}}};
  AnimatorController c;
  c.layers = {AnimatorLayer("Base", {"shown", "fade_out"})};
  c.layers[0].states[1].clip = &fade;
  c.layers[0].transitions = {{"any", "fade_out", "fade_out", "", true, -1, 0}};
  Animator& a = panel.Add<Animator>();
  a.controller = &c;
  RunFrames(1);
  a.SetTrigger("fade_out");
  RunFrames(31);  // half a second into the fade
  EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
  EXPECT_NEAR(image.color.g, 0.5f, 0.02f);
  // Alpha in the colour curve runs from 1 to 0.5, so halfway is 0.75, while green runs to 0 and
  // reaches 0.5.
  EXPECT_NEAR(image.color.a, 0.75f, 0.02f);
  EXPECT_EQ(probe.said, "half");

  // The end event switches the panel off in the middle of the animators' walk; the one after it in
  // the walk still runs that frame.
  SceneObject& later = scene().CreateObject("Later");
  // Created after the panel, so its turn in the walk comes after the animator whose event switches
  // the panel off.
  Animator& next = later.Add<Animator>();
  next.controller = &controller_;
  // With the 31 frames before, this is 59 frames into a clip of 60, one short of the event that
  // hides the panel.
  RunFrames(29);
  EXPECT_TRUE(panel.activeSelf());
  const float before = next.NormalizedTime(0);
  RunFrames(2);
  EXPECT_FALSE(panel.activeSelf());
  // Two frames of a half-second loop add about 0.067. If the panel's going had cost this animator
  // its turn, only half of that would be there.
  EXPECT_NEAR(next.NormalizedTime(0) - before, 2 * (1.0f / 60) / idle_.length, 1e-4f);
  RunFrames(5);
}

TEST_F(AnimatorUpdateTest, WhatAClipNamesButTheObjectLacksIsWarnedOfOnceAndTheRestPlays) {
  jump_.curves.push_back(Curve("Model/Wing", AnimProperty::Scale, {Key(0, 3, 3, 3)}));
  jump_.curves.push_back(Curve("Model", AnimProperty::Alpha, {Key(0, 0)}));  // nothing with an alpha
  // Each event fails differently: no such method, a number where a string is wanted, and an
  // argument for a method that takes none.
  jump_.events = {{0, "", "Fly", {}}, {0, "", "Say", {int32_t{3}}}, {0, "", "Landed", {std::string("x")}}};
  animator_->SetTrigger("jump");
  RunFrames(20);
  // Two curves and three events, one warning each, although the curves would be applied again on
  // every frame.
  EXPECT_EQ(warnings_.size(), 5u);
  for (const std::string& w : warnings_) EXPECT_NE(w.find("Animator on Racer"), std::string::npos) << w;
  EXPECT_EQ(probe_->landed, 0);
  EXPECT_EQ(probe_->said, "");
  // Nineteen frames into the clip the scale is about 1 + 19 / 60 * 2 = 1.63.
  EXPECT_GT(model_.localScale().x, 1.5f) << "the curves that bind still play";
}

class ClipContentTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterOnce(); }
  // Returns the loader's message, or an empty string if the text loads, in which case the searches
  // for the file name and the error fail. A new Content each time keeps one bad asset from being
  // answered with an earlier one of the same name.
  std::string ErrorOf(const std::string& text) {
    assets_.Write("anim/bad", text);
    Content content(assets_.dir());
    try {
      content.Asset("anim/bad");
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }
  TempAssets assets_;
};

TEST_F(ClipContentTest, ClipsLoadFromDataAndBadKeysAreNamed) {
  assets_.Write("anim/pop", R"({"type": "AnimationClip", "fields": {"length": 0.3, "curves": [
    {"path": "Body", "property": "scale", "ease": "smooth", "keys": [[0, 0, 0, 0], [0.3, 1, 1, 1]]}],
    "events": [{"time": 0.3, "method": "Done", "arg": 2}]}})");
  Content content(assets_.dir());
  const auto* clip = dynamic_cast<const AnimationClip*>(content.Asset("anim/pop"));
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_NEAR(clip->curves[0].Sample(0.15f).v[1], 0.5f, 1e-5f);
  // At a quarter of the way the smooth curve gives 3 * 0.25² - 2 * 0.25³ = 0.15625, where a
  // straight line would give 0.25.
  EXPECT_NEAR(clip->curves[0].Sample(0.075f).v[1], 0.15625f, 1e-5f) << "eased in and out";
  EXPECT_EQ(std::get<int32_t>(clip->events[0].arg.value), 2);

  struct Case {
    const char* curve;
    const char* error;
  } cases[] = {
      {R"({"property": "scale", "keys": [[0.2, 1, 1, 1], [0.1, 2, 2, 2]]})",
       "/fields/curves/0/keys/1: expected keys in increasing time"},
      {R"({"property": "alpha", "keys": [[0, 1, 1]]})",
       "/fields/curves/0/keys/0: expected [time, 1 numbers]"},
      {R"({"property": "size", "keys": [[0, 1]]})", "/fields/curves/0/property: expected one of"},
      {R"({"property": "color", "keys": [[0, 1, 1, 1]], "colour": 1})",
       "/fields/curves/0/colour: unknown key"},
  };
  for (const Case& c : cases) {
    // Only the curve differs between cases, so it is wrapped in an otherwise valid clip. The
    // message must name both the file and the place inside it, such as the second key of the first
    // curve when times run backwards.
    const std::string error =
        ErrorOf(std::string(R"({"type": "AnimationClip", "fields": {"curves": [)") + c.curve + "]}}");
    EXPECT_NE(error.find("anim/bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ShippedAnimationTest, EveryClipAndControllerLoadsAndCarriesTheNamesTheGameUses) {
  RegisterOnce();
  Content content(HOPRACE_SOURCE_ASSETS);
  // Walks the directory instead of a list, so a newly added animation asset is loaded by this test
  // too.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(HOPRACE_SOURCE_ASSETS) / "anim"))
    EXPECT_NE(content.Asset("anim/" + entry.path().stem().string()), nullptr) << entry.path();
  // Gives null when the asset is of another type, which the caller checks before using it.
  auto controller = [&](const char* name) {
    return dynamic_cast<const AnimatorController*>(content.Asset(std::string("anim/") + name));
  };
  struct Case {
    const char* controller;
    std::vector<const char*> states;
  } cases[] = {{"racer", {"idle", "jump", "land", "dance", "die", "run", "sad"}},
               {"runner", {"run", "jump", "dance", "sad", "die"}},
               {"coin_text", {"GoldPulse"}},
               {"motivation_text", {"MotivationText"}},
               {"tap_to_play", {"fade_out"}},
               {"text_pulse", {"pulse"}}};
  for (const Case& c : cases) {
    const AnimatorController* a = controller(c.controller);
    ASSERT_NE(a, nullptr) << c.controller;
    for (const char* state : c.states) {
      const int i = a->layers[0].FindState(state);
      // A missing state gives a negative index, so the test must stop before the lookup below.
      ASSERT_GE(i, 0) << c.controller << " " << state;
      EXPECT_NE(a->layers[0].states[i].clip, nullptr) << c.controller << " " << state;
    }
  }
  EXPECT_TRUE(controller("tap_to_play")->HasTrigger("fade_out"));
  EXPECT_TRUE(controller("text_pulse")->HasBool("pulse"));
  // For the runner, jump is a bool and not a trigger, so it has to be set and cleared with
  // SetBool.
  EXPECT_TRUE(controller("runner")->HasBool("jump"));
  // Taken by position, so fade_out has to stay the second state of this controller.
  const AnimationClip* fade = controller("tap_to_play")->layers[0].states[1].clip;
  ASSERT_EQ(fade->events.size(), 1u);
  EXPECT_EQ(fade->events[0].method, "OnFadeEnd");
  EXPECT_EQ(fade->events[0].time, fade->Duration()) << "at the end of the fade";
}

}  // namespace
}  // namespace platform
