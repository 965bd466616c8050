/*
 * Checks what the player sees around a level: confetti, the fading top bar, the tap hint and the
 * flying coin text, together with the analytics events sent on the way. Configure builds a small
 * camera and canvas scene and hands its pieces to the controller before the load. The tests then
 * trigger an effect and step time through its stages. Events are read back from the analytics
 * client's queue file, while positions are compared with the camera's own projection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "analytics/orvela_analytics.h"
#include "flow/flow_scene.h"
#include "platform/render/camera.h"
#include "platform/services/analytics_client.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"

namespace flow_test {
namespace {

// A camera at the origin looking along +Z, a canvas, a top bar with a group opacity, a tap hint, the
// confetti template and the analytics bridge.
class PresentationTest : public FlowFixture {
 protected:
  void Configure(game::GameController& gc) override {
    platform::SceneObject& eye = Make("Main Camera");
    eye.set_tag("MainCamera");
    eye.Add<platform::Camera>();
    platform::SceneObject& canvas = Make("Screen");
    canvas.Add<platform::Canvas>();
    canvas.Add<platform::UiRect>();
    gc.canvas = canvas.Get<platform::Canvas>();
    platform::SceneObject& topBar = Make("TopBar", &canvas);
    topBar.Add<platform::CanvasGroup>();
    gc.topBar = &topBar;
    platform::SceneObject& hint = Make("TouchGesture", &canvas);
    hint.Add<platform::UiRect>();
    gc.touchGesture = &hint;
    confetti_ = std::make_unique<platform::ObjectTemplate>(
        "test/confetti", std::make_unique<platform::SceneObject>("Confetti"));
    gc.endParticles = confetti_.get();
    Make("OrvelaAnalytics").Add<Orvela::Analytics::OrvelaAnalytics>();
    // The floating text needs both components: the controller writes the value into the label and
    // places the text through the rect's anchored position.
    auto floating = std::make_unique<platform::SceneObject>("FloatingPoint");
    floating->Add<platform::TextLabel>();
    floating->Add<platform::UiRect>();
    floating_ = std::make_unique<platform::ObjectTemplate>("test/floating_point", std::move(floating));
    gc.floatingPointPrefab = floating_.get();
  }

  std::vector<nlohmann::json> Sent() {
    std::vector<nlohmann::json> out;
    // A file that cannot be opened yields no lines, so the result is then an empty list and not an
    // error.
    std::ifstream in(host().analytics().queueFile());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  std::unique_ptr<platform::ObjectTemplate> confetti_;
  std::unique_ptr<platform::ObjectTemplate> floating_;
};

TEST_F(PresentationTest, WinningSpawnsConfettiFadesTheTopBarAndReportsTheCounter) {
  MakeLevels(3);
  game::GameController& gc = LoadScene();
  // The press and the frame after it put the level into play; OnLevelEnd has no effect in a level
  // that is not being played.
  Press({1, 1});
  RunFrames(1);
  gc.OnLevelEnd();
  platform::SceneObject* eye = scene().Find("Main Camera");
  EXPECT_EQ(eye->FindChild("Confetti"), nullptr);
  // Confetti appears a frame after the win, not inside the OnLevelEnd call.
  RunFrames(1);
  platform::SceneObject* confetti = eye->FindChild("Confetti");
  ASSERT_TRUE(confetti);
  // The camera sits at the origin facing +Z, so (0, 0, 4) is four units straight ahead of it.
  EXPECT_NEAR(platform::Length(confetti->position() - platform::Vec3{0, 0, 4}), 0, 1e-4f);

  auto* group = gc.topBar->Get<platform::CanvasGroup>();
  // The fade is still under way after 1.1 s and complete by about 1.5 s; the confetti is gone by
  // about 3.1 s.
  RunSeconds(1.1f);
  EXPECT_GT(group->alpha, 0.0f);
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  RunSeconds(1.6f);
  EXPECT_EQ(eye->FindChild("Confetti"), nullptr);

  // The next load reports the advanced counter.
  LoadScene();
  auto sent = Sent();
  // One Start per load and one Complete for the win. Complete carries the level just won, 00000,
  // although the counter has already moved on by then.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0]["status"], "Start");
  EXPECT_EQ(sent[0]["level"], "00000");
  EXPECT_EQ(sent[1]["status"], "Complete");
  EXPECT_EQ(sent[1]["level"], "00000");
  EXPECT_EQ(sent[2]["status"], "Start");
  EXPECT_EQ(sent[2]["level"], "00001");
}

TEST_F(PresentationTest, FailingSendsNoEvent) {
  MakeLevels(2);
  game::GameController& gc = LoadScene();
  gc.OnLevelFailed();
  RunSeconds(1);
  // The single event is the Start sent by the load.
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(PresentationTest, FloatingPointFliesToTheIconAndAddsItsValue) {
  MakeLevels(1);
  store().SetInt("coins", 40);
  game::GameController& gc = LoadScene();
  gc.InitFloatingPoint({0, 0, 10}, 5);
  // A new child goes to the end of the list, so back() is the text just created.
  platform::SceneObject* text = scene().Find("Screen")->children().back();
  ASSERT_EQ(text->name(), "FloatingPoint");
  // The text is destroyed later in this test. The Ref turns false at that point, while the raw
  // pointer must not be used any more.
  platform::Ref<platform::SceneObject> ref = text;
  EXPECT_EQ(text->Get<platform::TextLabel>()->text(), "+5");
  RunSeconds(0.75f);
  EXPECT_EQ(coinLabel_->text(), "40");
  EXPECT_TRUE(text->activeSelf());
  // At 0.85 s the value is added and the text hidden, but the object lives on until some time
  // before 1.25 s.
  RunSeconds(0.1f);
  EXPECT_EQ(coinLabel_->text(), "45");
  EXPECT_FALSE(text->activeSelf());
  RunSeconds(0.4f);
  EXPECT_FALSE(ref);
}

TEST_F(PresentationTest, TapHintAtTheScreenCentre) {
  MakeLevels(1);
  game::GameController& gc = LoadScene();
  gc.PlaceTapGesture({0, 0, 10});
  platform::Vec3 at = gc.touchGesture->localPosition();
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_NEAR(at.y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(at.z, 1);
}

// The offset from the canvas centre of a world point's viewport point, in a 720 x 1280 canvas.
platform::Vec2 Placement(platform::Vec3 world) {
  platform::Vec3 v = platform::Camera::Main()->WorldToViewportPoint(world);
  // Viewport coordinates run from 0 to 1, so the centre 0.5 becomes 0. For example, (0.75, 0.25)
  // gives 540 - 360 = 180 and 320 - 640 = -320.
  return {v.x * 720 - 360, v.y * 1280 - 640};
}

TEST_F(PresentationTest, ScreenElementsGoOverOffCentrePointsByTheirCanvasOffset) {
  MakeLevels(1);
  game::GameController& gc = LoadScene();
  // Puts the icon well above the centre, so that a text flying towards it must reach a positive y,
  // even from the second point, which starts below the centre.
  gc.goldIcon->SetPosition({300, 600, 0});
  for (platform::Vec3 p : {platform::Vec3{2, 3, 10}, platform::Vec3{-4, -1, 25}}) {
    const platform::Vec2 want = Placement(p);
    // Guards the comparison itself: near the centre, code that ignored the point and used 0 could
    // pass.
    ASSERT_GT(std::abs(want.x), 50.0f);
    gc.PlaceTapGesture(p);
    const platform::Vec3 hint = gc.touchGesture->localPosition();
    EXPECT_NEAR(hint.x, want.x, 1e-2f);
    EXPECT_NEAR(hint.y, want.y, 1e-2f);
    EXPECT_FLOAT_EQ(hint.z, 1);
    gc.InitFloatingPoint(p, 3);
    platform::SceneObject* text = scene().Find("Screen")->children().back();
    const platform::Vec2 anchored = text->Get<platform::UiRect>()->anchoredPosition;
    EXPECT_NEAR(anchored.x, want.x, 1e-2f);
    EXPECT_NEAR(anchored.y, want.y, 1e-2f);
    EXPECT_EQ(text->localScale(), platform::Vec3::One());
    RunSeconds(0.5f);
    EXPECT_GT(text->position().y, 0) << "on its way to the icon";
    // Brings the flight to 0.9 s, past its arrival, before the next point starts another.
    RunSeconds(0.4f);
  }
}

}  // namespace
}  // namespace flow_test
