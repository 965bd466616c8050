/*
 * Feeds pointer presses, holds and releases to an on-screen stick and checks where it and its knob
 * end up. A press moves the parent object to the finger, and later holds move the knob relative to
 * that point. HoldAt runs its own frame, while Press and Release take effect in the RunFrames call
 * after them.
 */
#include "input/virtual_joystick.h"

#include <gtest/gtest.h>

#include "input/input_controller.h"
#include "platform/ui/ui_image.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace game {
namespace {

using platform::Vec3;
using testing_support::ExpectNear;

class VirtualJoystickTest : public testing_support::SceneFixture {
 protected:
  VirtualJoystickTest() {
    Make("Input").Add<InputController>();
    stick = &Make("Stick");
    stick->SetPosition({80, 90, 0});
    base = &Make("Background", stick);
    base->Add<platform::UiImage>();
    knob = &Make("Joystick", stick);
    knob->Add<platform::UiImage>();
    joystick = &stick->Add<VirtualJoystick>();
    RunFrames(1);
  }

  /// One frame with the held pointer at p.
  void HoldAt(platform::Vec2 p) {
    platform::PointerState& pointer = host().pointer();
    pointer.BeginFrame();
    pointer.held = true;
    pointer.position = p;
    host().RunFrame(1.0f / 60.0f);
  }

  platform::SceneObject* stick = nullptr;
  platform::SceneObject* base = nullptr;
  platform::SceneObject* knob = nullptr;
  VirtualJoystick* joystick = nullptr;
};

TEST_F(VirtualJoystickTest, HiddenUntilAPressThenShownUnderTheFinger) {
  EXPECT_FALSE(base->activeSelf());
  EXPECT_FALSE(knob->activeSelf());
  Press({300, 500});
  RunFrames(1);
  EXPECT_TRUE(base->activeSelf());
  EXPECT_TRUE(knob->activeSelf());
  ExpectNear(stick->position(), {300, 500, 0});
  ExpectNear(knob->localPosition(), {0, 0, 0});
}

TEST_F(VirtualJoystickTest, KnobGoesFiveTimesTheFingerAndStopsAt200) {
  // The offset from the press is multiplied by 5 and its length capped at 200. From (300, 500),
  // finger (324, 532) is 40 away and lands exactly on the cap at (120, 160); (330, 540) would give
  // length 250 and is scaled back to the same point.
  struct Case {
    platform::Vec2 finger;
    Vec3 knob;
  } cases[] = {
      {{310, 500}, {50, 0, 0}},        {{300, 560}, {0, 200, 0}},        {{324, 532}, {120, 160, 0}},
      {{300 - 39, 500}, {-195, 0, 0}}, {{300, 500 - 400}, {0, -200, 0}}, {{330, 540}, {120, 160, 0}},
  };
  Press({300, 500});
  RunFrames(1);
  for (const Case& c : cases) {
    HoldAt(c.finger);
    ExpectNear(knob->localPosition(), c.knob, 1e-3f);
    ExpectNear(joystick->knobOffset(), c.knob, 1e-3f);
  }
}

TEST_F(VirtualJoystickTest, ReleaseHidesAndTheNextFrameCentresTheKnob) {
  Press({300, 500});
  RunFrames(1);
  // The knob is first pushed out to (50, 0), so the zero checked after the release proves a reset.
  HoldAt({310, 500});
  Release({310, 500});
  RunFrames(1);
  EXPECT_FALSE(base->activeSelf());
  EXPECT_FALSE(knob->activeSelf());
  ExpectNear(stick->position(), {300, 500, 0});  // the stick stays where it was
  ExpectNear(knob->localPosition(), {0, 0, 0});
  ExpectNear(joystick->knobOffset(), {0, 0, 0});
  Press({100, 120});
  RunFrames(1);
  ExpectNear(stick->position(), {100, 120, 0});  // the next press starts afresh
  // Two units from the new press give 10; measured from the old centre the knob would sit at the
  // 200 limit.
  HoldAt({102, 120});
  ExpectNear(knob->localPosition(), {10, 0, 0});
}

}  // namespace
}  // namespace game
