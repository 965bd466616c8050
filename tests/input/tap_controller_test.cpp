#include "input/tap_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scene_fixture.h"

namespace game {
namespace {

class TapControllerTest : public testing_support::SceneFixture {};

TEST_F(TapControllerTest, CountsPressesWrappingAfterNine) {
  TapController& tap = Make("Tap").Add<TapController>();
  std::vector<int> counts;
  for (int i = 0; i < 11; ++i) {
    tap.OnPointerDown();
    counts.push_back(tap.GetCount());
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
}

}  // namespace
}  // namespace game
