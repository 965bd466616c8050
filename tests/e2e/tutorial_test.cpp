/*
 * Checks the guiding hand by playing short headless runs of the game and reading two records of
 * each: the event trace from standard output and the scene dumped at the end. One run feeds the
 * next: the hand's dumped position becomes a tap in the following script, so the taps land where
 * the hand really stood. The runs share a seed, and the last script repeats the earlier tap to
 * reach the same point again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "e2e_support.h"

namespace e2e {
namespace {

constexpr double kFrame = 1.0 / 60;

struct Played {
  RunResult result;
  nlohmann::json dump;

  // An unknown path gives a null value, static so that the returned reference outlives the call.
  const nlohmann::json& Object(const std::string& path) const {
    for (const auto& o : dump["objects"])
      if (o["path"] == path) return o;
    static const nlohmann::json none;
    return none;
  }
  /// The screen point in pixels that the tutorial's hand points at: on the overlay canvas a widget's
  /// world position is its place on screen.
  std::string HandPoint() const {
    const auto& at = Object("Canvas/TutorialHand")["position"];
    return std::to_string(at[0].get<double>()) + " " + std::to_string(at[1].get<double>());
  }
};

Played Play(const std::filesystem::path& save, int frames, const std::string& script = "") {
  std::vector<std::string> args = {
      "--headless", "--save-dir", save.string(), "--frames",     std::to_string(frames),        "--seed",
      "5",          "--trace",    "-",           "--dump-state", (save / "state.json").string()};
  if (!script.empty()) {
    WriteFile(save / "run.input", script);
    args.insert(args.end(), {"--input", (save / "run.input").string()});
  }
  Played run{RunGame(args), {}};
  // EXPECT rather than ASSERT, since ASSERT works only in a function that returns void.
  EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
  run.dump = ReadJson(save / "state.json");
  return run;
}

TEST(Tutorial, LevelOneShowsTheHandOverTheFirstButtonAndMovesOnASecondAfterThePress) {
  Played start = Play(FreshDir("tutorial-start"), 60);
  auto shown = start.result.Events("tutorial");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["target"], "JumpButton1");
  EXPECT_TRUE(shown[0]["shown"].get<bool>());
  EXPECT_TRUE(start.Object("Canvas/TutorialHand")["active"].get<bool>());
  EXPECT_TRUE(start.Object("TutorialRing")["active"].get<bool>());

  // A tap where the hand points presses the first button; the hand leaves and comes back on the next.
  const std::string first = start.HandPoint();
  Played pressed = Play(FreshDir("tutorial-press"), 200, "1.0 tap " + first + "\n");
  auto buttons = pressed.result.Events("button");
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]["name"], "JumpButton1");
  auto steps = pressed.result.Events("tutorial");
  // Shown, hidden by the press, shown again: 200 frames, about 3.3 s, cover the tap at 1 s and the
  // second's wait after it.
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_FALSE(steps[1]["shown"].get<bool>());
  EXPECT_LE(steps[1]["frame"].get<int>() - buttons[0]["frame"].get<int>(), 1) << "gone on the press";
  EXPECT_EQ(steps[2]["target"], "JumpButton2");
  EXPECT_TRUE(steps[2]["shown"].get<bool>());
  // Two frames, about 0.033 s, are allowed for rounding to whole frames.
  EXPECT_NEAR(steps[2]["t"].get<double>() - buttons[0]["t"].get<double>(), 1.0, 2 * kFrame);

  // And the new place of the hand is the second button.
  const std::string second = pressed.HandPoint();
  EXPECT_NE(second, first);
  // The hand is back about 2 s into the run, so the tap at 3.0 finds it in place, and the 240
  // frames leave a second after it.
  Played next = Play(FreshDir("tutorial-next"), 240, "1.0 tap " + first + "\n3.0 tap " + second + "\n");
  buttons = next.result.Events("button");
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]["name"], "JumpButton2");
}

TEST(Tutorial, OnlyTheFirstTwoLevelsAreGuided) {
  struct Case {
    int level;
    std::string firstTarget;  // "" for no tutorial
  };
  // Levels count from 0 here, so 1 is the second level and 2 the first without guidance.
  for (const Case& c : {Case{1, "JumpButton2"}, Case{2, ""}, Case{14, ""}}) {
    SCOPED_TRACE(c.level);
    auto save = FreshDir("tutorial-level" + std::to_string(c.level));
    WriteFile(save / "settings.json", "{\"level\": " + std::to_string(c.level) + "}");
    Played run = Play(save, 90);
    auto shown = run.result.Events("tutorial");
    if (c.firstTarget.empty()) {
      EXPECT_TRUE(shown.empty());
      EXPECT_FALSE(run.Object("Canvas/TutorialHand")["active"].get<bool>());
      EXPECT_FALSE(run.Object("TutorialRing")["active"].get<bool>());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0]["target"], c.firstTarget);
    }
  }
}

}  // namespace
}  // namespace e2e
