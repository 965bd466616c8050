#include "input/hand_cursor.h"

#include <gtest/gtest.h>

#include "input/input_controller.h"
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
  p.delta = {20, 10};
  host().RunFrame(1.0f / 60.0f);
  EXPECT_EQ(cursor.position(), (platform::Vec3{120, 210, 0}));
}

}  // namespace
}  // namespace game
