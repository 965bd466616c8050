/*
 * Checks a press counter in two ways: by calling its pointer handler directly, and by sending
 * presses through the host to a widget on a canvas. The second way shows that the press must land
 * on the widget's rectangle.
 */
#include "input/tap_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

class TapControllerTest : public testing_support::SceneFixture {};

TEST_F(TapControllerTest, CountsPressesWrappingAfterNine) {
  TapController& tap = Make("Tap").Add<TapController>();
  std::vector<int> counts;
  // Eleven presses take the count past its limit: the tenth gives 0 and the eleventh 1, so the
  // count runs from 0 to 9.
  for (int i = 0; i < 11; ++i) {
    tap.OnPointerDown();
    counts.push_back(tap.GetCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
}

TEST_F(TapControllerTest, CountsPressesThatStartOnItsWidgetOnly) {
  platform::SceneObject& canvas = Make("Canvas");
  canvas.Add<platform::Canvas>();
  canvas.Add<platform::UiRect>();
  platform::SceneObject& widget = Make("Tap", &canvas);
  // The widget reaches 50 units to each side of the centre, so the later press at (5, 5) near the
  // corner misses it.
  widget.Add<platform::UiRect>().size = {100, 100};  // at the view's centre
  TapController& tap = widget.Add<TapController>();
  const platform::Vec2 centre = host().viewSize() * 0.5f;

  Press(centre);
  RunFrames(1);
  EXPECT_EQ(tap.GetCount(), 1) << "counted on the press, before any release";
  Release(centre);
  RunFrames(1);
  Press({5, 5});
  RunFrames(1);
  Release({5, 5});
  RunFrames(1);
  EXPECT_EQ(tap.GetCount(), 1);
}

}  // namespace
}  // namespace game
