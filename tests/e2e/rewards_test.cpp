// Rewards on the shipped first level, from an empty store: coins on the way, the cleared panel's coin
// spread, and the leap onto the bonus staircase.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

// The unit for the timing tolerances below, since events land on frame boundaries.
constexpr double kFrame = 1.0 / 60;
// Late enough for the panel to be up, which happens about a second after the finish at 4.05 s. It
// leaves over two seconds of the run for the coin spread.
constexpr double kNextTap = 7.0;
// Hops of 1, 3, 3, 2, 3 and 3 blocks: the coins of blocks 1, 4 and 7, then over the others to the finish
// at about 4.05 s.
const std::string kToTheFinish =
    "0.6 tap-object JumpButton1\n1.2 tap-object JumpButton3\n1.8 tap-object JumpButton3\n"
    "2.4 tap-object JumpButton2\n3.0 tap-object JumpButton3\n3.6 tap-object JumpButton3\n";
const std::string kHudCoins = "Canvas/TopBar/GoldIcon/CoinText";
const std::string kPanelCoins = "Canvas/LevelClearedPanel/CoinText";

// The 580 frames last about 9.67 s, which covers the last coin of the spread, due near 8.8 s.
RunResult Play(const std::filesystem::path& save, const std::string& script) {
  WriteFile(save / "run.input", script);
  return RunGame({"--headless", "--save-dir", save.string(), "--frames", "580", "--seed", "5", "--assets",
                  HOPRACE_ASSETS, "--input", (save / "run.input").string(), "--trace", "-"});
}

std::vector<nlohmann::json> Labels(const RunResult& r, const std::string& path) {
  std::vector<nlohmann::json> out;
  for (auto& e : r.Events("label"))
    if (e["path"] == path) out.push_back(e);
  return out;
}

// The -1 for a player who did not finish lets the caller's check for a positive time catch it.
double FinishTime(const RunResult& r) {
  for (auto& e : r.Events("finish"))
    if (e["racer"] == "player") return e["t"].get<double>();
  return -1;
}

// Index in the whole trace of the first line that matches.
template <typename Match>
int IndexOf(const std::vector<nlohmann::json>& trace, Match match) {
  for (size_t i = 0; i < trace.size(); ++i)
    if (match(trace[i])) return static_cast<int>(i);
  return -1;
}

TEST(Rewards, ThreeCoinsShowOnTheCounterButOnlyTheRewardIsSavedAndThePanelCountsItIn) {
  auto save = FreshDir("coins");
  RunResult r = Play(save, kToTheFinish + std::to_string(kNextTap) + " tap-object NextButton\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const double finish = FinishTime(r);
  ASSERT_GT(finish, 0);

  std::vector<std::string> hud;
  // The cut at the finish leaves out later writes to the counter; what remains is the starting 0
  // and one step for each of blocks 1, 4 and 7.
  for (auto& e : Labels(r, kHudCoins))
    if (e["t"].get<double>() < finish) hud.push_back(e["text"]);
  EXPECT_EQ(hud, (std::vector<std::string>{"0", "1", "2", "3"})) << "one more per coin, before the finish";
  EXPECT_EQ(ReadJson(save / "settings.json")["coins"], 15)
      << "the first level's reward, without the collected coins";

  auto panel = Labels(r, kPanelCoins);
  // One opening total plus ten coin landings; the indexing below relies on this count.
  ASSERT_EQ(panel.size(), 11u);
  EXPECT_EQ(panel[0]["text"], "0") << "the total before the level";
  // The press is released a frame after the tap, and waits and tweens resume on frame boundaries.
  const double firstLanding = panel[1]["t"].get<double>();
  EXPECT_GE(firstLanding, kNextTap + 1.25);
  EXPECT_LE(firstLanding, kNextTap + 1.25 + 4 * kFrame);
  for (int i = 0; i < 10; ++i) {
    const auto& landing = panel[static_cast<size_t>(i) + 1];
    // The first nine coins count up by one, from 1 to 9, and the tenth jumps to the full 15.
    EXPECT_EQ(landing["text"], std::to_string(i == 9 ? 15 : i + 1)) << "coin " << i;
    // Measured from the first landing, so the frame offset allowed above does not add up. The
    // tenth coin is due 0.45 s after the first.
    EXPECT_NEAR(landing["t"].get<double>() - firstLanding, 0.05 * i, kFrame / 2) << "coin " << i;
  }

  auto trace = r.Trace();
  const int shown =
      IndexOf(trace, [](auto& e) { return e["event"] == "panel" && e["name"] == "levelClearedPanel"; });
  const int counted = IndexOf(
      trace, [](auto& e) { return e["event"] == "label" && e["path"] == kPanelCoins && e["text"] == "0"; });
  // The last write of the total (the finish may have saved it already, for a crash before the panel).
  int saved = -1;
  // Does not stop at the first match, so the index left is that of the last write.
  for (size_t i = 0; i < trace.size(); ++i)
    if (trace[i]["event"] == "store_write" && trace[i]["key"] == "coins") saved = static_cast<int>(i);
  ASSERT_GE(shown, 0);
  ASSERT_GE(counted, 0);
  ASSERT_GE(saved, 0);
  EXPECT_LT(counted, shown) << "the panel is filled before it is shown";
  EXPECT_LT(shown, saved) << "the total is saved once the panel is up";
  EXPECT_EQ(trace[static_cast<size_t>(saved)]["value"], 15);
  EXPECT_NEAR(trace[static_cast<size_t>(shown)]["t"].get<double>(), finish + 1, 2 * kFrame);
}

TEST(Rewards, ATapInTheBonusSecondLeapsOntoTheStaircaseAndTheMultipliedRewardIsKept) {
  // The extra tap at 4.3 s falls between the finish at about 4.05 s and the panel a second later,
  // the window in which a leap is still possible.
  const std::string script =
      kToTheFinish + "4.3 tap-object JumpButton1\n" + std::to_string(kNextTap) + " tap-object NextButton\n";
  auto save = FreshDir("staircase");
  RunResult r = Play(save, script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> states;
  for (auto& e : r.Events("game_state")) states.push_back(e["state"]);
  // Compares the entire sequence, so an extra or missing state fails too. The panel state appears
  // twice, matching the two reward texts checked below.
  EXPECT_EQ(states, (std::vector<std::string>{"LEVEL_START", "LEVEL_PLAYING", "LEVEL_BONUS", "LEVEL_COMPLETE",
                                              "LEVEL_COMPLETE_PANEL", "LEVEL_COMPLETE_PANEL"}));

  auto won = Labels(r, "Canvas/LevelClearedPanel/CoinWonText");
  ASSERT_EQ(won.size(), 2u) << "shown with the plain reward, then again with the bonus";
  EXPECT_EQ(won[0]["text"], "<sprite=0> 15+");
  const std::string text = won[1]["text"];
  // Drops the sprite tag and its space, so the conversion starts at the first digit of the reward.
  const int reward = std::stoi(text.substr(std::string("<sprite=0> ").size()));
  EXPECT_GT(reward, 15);
  // Step 2 would give 5 * 2 + 10 = 20. Step 1 would give 15, which the check above excludes as no
  // better than the plain reward.
  EXPECT_EQ((reward - 10) % 5, 0) << "the level term 5 times the step's number, plus 10";
  EXPECT_NEAR(won[1]["t"].get<double>(), 4.3 + 1, 3 * kFrame) << "1 s after the leap";

  EXPECT_EQ(ReadJson(save / "settings.json")["coins"], reward);
  auto panel = Labels(r, kPanelCoins);
  ASSERT_FALSE(panel.empty());
  EXPECT_EQ(panel.back()["text"], std::to_string(reward)) << "the spread ends on the multiplied total";
}

}  // namespace
}  // namespace e2e
