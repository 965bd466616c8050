/*
 * Checks that the hand cursor follows pointer moves delivered by the input hub, first as a plain
 * object and then inside a canvas. Each test adds a hub and a cursor, runs a frame, then writes
 * the pointer state directly and steps the host once. The move gets a frame without a press
 * because the hub reports a press ahead of a move.
 */
#include "input/hand_cursor.h"

#include <gtest/gtest.h>

#include "input/input_controller.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

class HandCursorTest : public testing_support::SceneFixture {};

TEST_F(HandCursorTest, FollowsThePointerOnlyWhileItMoves) {
  Make("Input").Add<InputController>();
  platform::SceneObject& cursor = Make("Hand");
  cursor.Add<HandCursor>();
  RunFrames(1);

  Press({100, 200});
  RunFrames(1);
  EXPECT_EQ(cursor.position(), platform::Vec3::Zero()) << "a press alone does not move the cursor";

  platform::PointerState& p = host().pointer();
  p.BeginFrame();
  p.position = {120, 210};
  // A nonzero delta is what counts as movement. A new position alone would raise no move event.
  p.delta = {20, 10};
  host().RunFrame(1.0f / 60.0f);
  EXPECT_EQ(cursor.position(), (platform::Vec3{120, 210, 0}));
}

TEST_F(HandCursorTest, OnAnOverlayCanvasTheHandIsDrawnWhereThePointerIs) {
  Make("Input").Add<InputController>();
  platform::SceneObject& canvas = Make("Canvas");
  canvas.Add<platform::Canvas>();
  canvas.Add<platform::UiRect>();
  platform::SceneObject& panel = Make("Tutorial", &canvas);
  platform::UiRect& panelRect = panel.Add<platform::UiRect>();
  // The panel and the hand both start with offsets, so a cursor that wrote the pointer position as
  // a local one would land elsewhere. The check therefore reads the hand's final rectangle on the
  // screen.
  panelRect.anchoredPosition = {-120, 200};
  platform::SceneObject& hand = Make("Hand", &panel);
  platform::UiRect& rect = hand.Add<platform::UiRect>();
  rect.size = {160, 160};
  rect.anchoredPosition = {30, -40};
  hand.Add<HandCursor>();
  RunFrames(1);

  platform::PointerState& p = host().pointer();
  p.BeginFrame();
  p.position = {500, 300};
  p.delta = {5, -5};
  host().RunFrame(1.0f / 60.0f);
  RunFrames(1);
  const platform::Vec2 centre = rect.ComputeScreenRect().center();
  EXPECT_NEAR(centre.x, 500, 1e-3f);
  EXPECT_NEAR(centre.y, 300, 1e-3f);
}

}  // namespace
}  // namespace game
