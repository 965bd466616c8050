/*
 * Runs a host with headless rendering and audio one frame at a time to check which button hears a
 * press and which one clicks. Widget hangs a button and a Probe on the fixture's canvas, and Frame
 * writes the pointer state just before the host runs. Presses reach the probe through
 * PointerDownReceiver and clicks through the button's binding, so the two counts test separate
 * paths.
 */
#include "platform/ui/ui_events.h"

#include <gtest/gtest.h>

#include "bullet/bullet_physics.h"
#include "headless/headless_backends.h"
#include "platform/content/type_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/host.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_down_receiver.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_rect.h"

namespace platform {
namespace {

/// Counts the presses it is told of and the clicks of the button beside it.
struct Probe : Component, PointerDownReceiver {
  int presses = 0;
  int clicks = 0;
  void OnPointerDown() override { ++presses; }
  void Clicked() { ++clicks; }
  // Widget looks the handler up by this string, so both names must change together.
  static void Reflect(TypeBuilder<Probe>& t) { t.Method("Clicked", &Probe::Clicked); }
};

// Half of the 720 x 1280 view. A 200 x 200 button centred here spans 260 to 460 across and 540 to
// 740 up, so kCorner misses it.
constexpr Vec2 kCentre = {360, 640};
constexpr Vec2 kCorner = {20, 20};

class UiEventsTest : public ::testing::Test {
 protected:
  UiEventsTest() : host_(MakeParts()) {
    canvas_ = &host_.scene().CreateObject("Canvas");
    canvas_->Add<Canvas>();
    canvas_->Add<UiRect>();
  }
  static HostParts MakeParts() {
    HostParts p;
    p.physics = backends::MakeBulletPhysics();
    p.renderer = backends::MakeHeadlessRenderer();
    p.audio = backends::MakeHeadlessAudioDevice();
    p.viewSize = {720, 1280};
    return p;
  }
  /// A 200 x 200 button on the canvas, offset from the view's centre, with a probe bound to its click.
  Probe& Widget(const char* name, Vec2 offset) {
    // Static, so the type is registered once however many widgets the tests of this process make.
    static const TypeInfo& type = TypeRegistry::Get().Add<Probe>("UiEventsTestProbe");
    SceneObject& o = host_.scene().CreateObject(name, canvas_);
    UiRect& rect = o.Add<UiRect>();
    rect.anchoredPosition = offset;
    rect.size = {200, 200};
    Probe& probe = o.Add<Probe>();
    // The binding holds the probe's address, so the probe has to be added before it.
    o.Add<UiButton>().onClick.bindings().push_back({&probe, &type, type.FindMethod("Clicked"), {}});
    return probe;
  }
  /// One frame in which the primary pointer at `at` goes down and/or up.
  void Frame(bool down, bool up, Vec2 at) {
    PointerState& p = host_.pointer();
    p.BeginFrame();
    p.down = down;
    p.up = up;
    // A press released within the same frame does not count as held: down and up together give
    // false.
    p.held = down && !up;
    p.position = at;
    host_.RunFrame(1.0f / 60.0f);
  }
  void Tap(Vec2 at) {
    Frame(true, false, at);
    Frame(false, true, at);
  }

  Host host_;
  SceneObject* canvas_ = nullptr;
};

TEST_F(UiEventsTest, PressNotifiesAtOnceAndClickNeedsTheReleaseOnTheSameButton) {
  struct Case {
    const char* name;
    Vec2 downAt, upAt;
    bool sameFrame;
    int presses, clicks;
  };
  const Case cases[] = {
      {"pressed and released on it", kCentre, kCentre, false, 1, 1},
      {"released elsewhere", kCentre, kCorner, false, 1, 0},
      {"pressed elsewhere, released on it", kCorner, kCentre, false, 0, 0},
      {"pressed and released in one frame", kCentre, kCentre, true, 1, 1},
  };
  Probe& pad = Widget("Pad", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one pad, so the counts of the case before must be cleared.
    pad.presses = pad.clicks = 0;
    Frame(true, c.sameFrame, c.downAt);
    EXPECT_EQ(pad.presses, c.presses) << "told in the frame of the press";
    // With sameFrame the release came along with the press, so no second frame runs and the click
    // must be counted already.
    if (!c.sameFrame) {
      EXPECT_EQ(pad.clicks, 0) << "no click before the release";
      Frame(false, true, c.upAt);
    }
    EXPECT_EQ(pad.presses, c.presses);
    EXPECT_EQ(pad.clicks, c.clicks);
  }
}

TEST_F(UiEventsTest, TheTopmostLiveWidgetUnderThePointerTakesThePressAndTheClick) {
  Probe& low = Widget("Low", {});
  // High is centred on x = 510 and spans 410 to 610, while Low ends at 460; x = 430 lies in both.
  Probe& high = Widget("High", {150, 0});  // overlaps Low from x = 410 to 460
  const Vec2 overlap = {430, 640};

  Tap(overlap);
  EXPECT_EQ(high.presses, 1);
  EXPECT_EQ(high.clicks, 1);
  EXPECT_EQ(low.presses, 0);
  EXPECT_EQ(low.clicks, 0);

  Tap({300, 640});  // Low alone
  EXPECT_EQ(low.presses, 1);
  EXPECT_EQ(low.clicks, 1);

  high.object().SetActive(false);  // a hidden widget takes nothing: the one below it does
  Tap(overlap);
  // The counts add up over the taps: Low had one of each from the tap at x = 300.
  EXPECT_EQ(low.presses, 2);
  EXPECT_EQ(low.clicks, 2);
  EXPECT_EQ(high.presses, 1);
}

}  // namespace
}  // namespace platform
