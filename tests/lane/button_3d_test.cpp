/*
 * Checks a button that sinks when pressed, fires its event at once and rises again. The first
 * fixture calls Press directly and counts the events through a bound TapController; the derived
 * one adds an input hub, a camera and decoy colliders so that a pointer press has to find the
 * button by a cast. A press is refused during the sink and accepted during the rise, so tests
 * depend on how much time passes between presses.
 */
#include "lane/button_3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "input/input_controller.h"
#include "input/tap_controller.h"
#include "lane/player_input.h"
#include "platform/content/type_registry.h"
#include "platform/core/trace.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/render/camera.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

using platform::Vec3;

/// A button at rest under a stand, its onPressed bound to a press counter.
class Button3DTest : public testing_support::SceneFixture {
 protected:
  Button3DTest() {
    platform::SceneObject& stand = Make("Stand");
    stand.SetPosition({0, 0, 10});
    platform::SceneObject& object = Make("Button", &stand);
    object.set_layer(platform::Layers::NameToLayer("Button"));
    object.Add<platform::BoxCollider>();
    button_ = &object.Add<Button3D>();
    counter_ = &Make("Counter").Add<TapController>();
    const platform::TypeInfo* type = platform::TypeRegistry::Get().Find<TapController>();
    // The binding names its method through the type registry, so each firing of onPressed calls
    // OnPointerDown and raises the count that Presses reads.
    button_->onPressed.bindings().push_back({counter_, type, type->FindMethod("OnPointerDown"), {}});
  }

  // Height is measured relative to the stand, so it is 0 at rest wherever the stand is placed.
  float Height() const { return button_->object().localPosition().y; }
  int Presses() const { return counter_->GetCount(); }

  Button3D* button_ = nullptr;
  TapController* counter_ = nullptr;
};

TEST_F(Button3DTest, SinksFiresAtOnceAndSpringsBack) {
  button_->Press();
  EXPECT_EQ(Presses(), 1) << "fired right away, not at the end of the sink";
  RunSeconds(0.1f);
  EXPECT_LT(Height(), 0);
  EXPECT_GT(Height(), -0.5f);
  // 0.4 s after the press, both the sink and the rise are over.
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(Height(), 0);
  EXPECT_FALSE(button_->IsPressed());
}

TEST_F(Button3DTest, IgnoresAPressWhileSinkingAndAcceptsOneWhileRising) {
  button_->Press();
  RunSeconds(0.1f);
  // One frame after the ignored press the button must be below this height; a sink that began
  // again would not have carried it on down.
  const float height = Height();
  button_->Press();
  EXPECT_EQ(Presses(), 1);
  RunFrames(1);
  EXPECT_LT(Height(), height) << "the sink was not restarted";

  RunSeconds(0.07f);  // the sink has ended; the button is rising
  // IsPressed turns false when the sink ends, not when the button is back at rest, and this is
  // what lets a press in mid-rise through.
  ASSERT_FALSE(button_->IsPressed());
  const float rising = Height();
  EXPECT_GT(rising, -0.5f);
  button_->Press();
  EXPECT_EQ(Presses(), 2);
  RunFrames(1);
  EXPECT_LT(Height(), rising) << "the rise was stopped and the button sinks again";
}

TEST_F(Button3DTest, RaiseMovesBackUpAndLeavesThePressAlone) {
  button_->Press();
  RunSeconds(0.05f);
  button_->Raise();
  // Raise changes the movement only: the press begun 0.05 s ago still counts as held down, so
  // IsPressed is not a sign of which way the button moves.
  EXPECT_TRUE(button_->IsPressed());
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(Height(), 0);
}

/// Presses through the real path: the pointer hub, PlayerInput, the main camera and a sphere cast.
class PlayerInputTest : public Button3DTest {
 protected:
  PlayerInputTest() {
    Make("Input").Add<InputController>();
    Make("Player").Add<PlayerInput>();
    platform::SceneObject& eye = Make("Main Camera");
    eye.set_tag("MainCamera");
    camera_ = &eye.Add<platform::Camera>();
    platform::SceneObject& wall = Make("Wall");  // not a button: the cast must look through it
    wall.SetPosition({3, 0, 10});
    wall.Add<platform::BoxCollider>();
    platform::SceneObject& plate = Make("Plate");  // on the button layer, but no button
    plate.SetPosition({-3, 0, 10});
    plate.set_layer(platform::Layers::NameToLayer("Button"));
    plate.Add<platform::BoxCollider>();
    // Gives the components their first frame and puts the colliders into the physics world before
    // a press casts against them.
    RunFrames(3);
  }
  platform::Camera* camera_ = nullptr;
};

TEST_F(PlayerInputTest, PressesTheButtonThatTheThickRayMeets) {
  struct Case {
    const char* name;
    Vec3 aim;  // a point on the button's front face plane (z = 9.5) that the press is aimed at
    int presses;
  };
  // The button's face reaches 0.5 from its centre, so 0.56 is 0.06 outside it. A hit there and a
  // miss at 0.75 place the reach of the thick ray between those two distances.
  const Case cases[] = {
      {"through the button", {0, 0, 9.5f}, 1},
      {"0.06 beside its edge", {0.56f, 0, 9.5f}, 1},
      {"0.25 beside its edge", {0.75f, 0, 9.5f}, 0},
      {"at another collider", {3, 0, 9.5f}, 0},
      {"at a button-layer collider without a button", {-3, 0, 9.5f}, 0},
      {"at nothing", {0, 4, 9.5f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one button and one counter, so each compares the change in the count, not
    // its total.
    const int before = Presses();
    // The world point is turned into a screen position, and the input code has to turn it back
    // into a ray through the same camera.
    Press(camera_->WorldToScreenPoint(c.aim));
    RunFrames(1);
    EXPECT_EQ(Presses() - before, c.presses);
    RunSeconds(0.5f);  // let the button come back up
  }
}

TEST_F(Button3DTest, TracesEachAcceptedPress) {
  std::FILE* sink = std::tmpfile();
  platform::Trace::Open(sink);
  button_->Press();
  button_->Press();  // still sinking: not traced
  // Tracing is detached before the file is read and closed, so later events cannot be written to a
  // closed file.
  platform::Trace::Open(nullptr);
  std::rewind(sink);
  std::string text;
  // The character is held in an int so that EOF stays distinct from every byte value.
  for (int ch; (ch = std::fgetc(sink)) != EOF;) text.push_back(static_cast<char>(ch));
  std::fclose(sink);
  // An event takes one line, so a single newline means the refused press left no record.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  EXPECT_NE(text.find(R"("event":"button")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("name":"Button")"), std::string::npos) << text;
}

TEST_F(Button3DTest, PlayerInputWithoutHubWarnsInsteadOfCrashing) {
  // This fixture adds no InputController, so PlayerInput has no hub to read from.
  Make("Player").Add<PlayerInput>();
  RunFrames(1);
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_EQ(warnings()[0], "PlayerInput: no InputController in the scene");
}

}  // namespace
}  // namespace game
