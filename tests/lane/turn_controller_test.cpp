/*
 * Checks how a turn list is reordered when a racer is sent to its end, by position or by pointer.
 * Each test fills the public list itself and compares it, as raw pointers, with the order
 * expected.
 */
#include "lane/turn_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "lane/player_controller.h"
#include "support/scene_fixture.h"

namespace lane_test {
namespace {

class TurnControllerTest : public testing_support::SceneFixture {
 protected:
  TurnControllerTest() : turns(Make("Turns").Add<game::TurnController>()) {
    for (const char* name : {"A", "B", "C"}) racers.push_back(&Make(name).Add<game::PlayerController>());
  }
  std::vector<game::PlayerController*> Order() const {
    std::vector<game::PlayerController*> out;
    for (const auto& p : turns.players) out.push_back(p.get());
    return out;
  }
  game::TurnController& turns;
  std::vector<game::PlayerController*> racers;
};

TEST_F(TurnControllerTest, SendToEndByIndex) {
  auto* a = racers[0];
  auto* b = racers[1];
  struct Case {
    int index;
    std::vector<game::PlayerController*> after;
  };
  // Index 1 is already last, so nothing moves and nothing is logged. Indices 2 and -1 also leave
  // the order alone, but each adds a warning, which makes the two counted below.
  const Case cases[] = {{1, {a, b}}, {0, {b, a}}, {2, {a, b}}, {-1, {a, b}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    turns.players = {a, b};
    turns.SendToEnd(c.index);
    EXPECT_EQ(Order(), c.after);
  }
  EXPECT_EQ(warnings().size(), 2u) << "each index outside the list is warned about";
}

TEST_F(TurnControllerTest, SendToEndByRacerMovesOrAddsIt) {
  auto* a = racers[0];
  auto* b = racers[1];
  auto* c = racers[2];
  // The duplicate shows that one call moves a single entry: the leading a goes behind the other,
  // giving b, a, a.
  turns.players = {a, b, a};
  turns.SendToEnd(a);
  EXPECT_EQ(Order(), (std::vector<game::PlayerController*>{b, a, a})) << "the first occurrence moves";
  // A racer missing from the list is appended instead of refused.
  turns.SendToEnd(c);
  EXPECT_EQ(Order(), (std::vector<game::PlayerController*>{b, a, a, c}));
  // Switching turns leaves the stored order as it is.
  turns.SwitchToNextPlayer();
  EXPECT_EQ(Order(), (std::vector<game::PlayerController*>{b, a, a, c}));
}

}  // namespace
}  // namespace lane_test
