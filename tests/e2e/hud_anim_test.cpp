// The HUD's animations play on the shipped scene, read from the state dump: the failed panel's
// motivation text pops in and goes, the cleared panel's coin label pulses as its coins land, and
// "TAP FOR BONUS!" pulses in the bonus second.

#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace e2e {
namespace {

// Hops of 1, 3, 3, 2, 3 and 3 blocks on the first level: the finish at about 4.05 s, then the cleared
// panel, whose Next press spreads the coins.
const std::string kWin =
    "0.6 tap-object JumpButton1\n1.2 tap-object JumpButton3\n1.8 tap-object JumpButton3\n"
    "2.4 tap-object JumpButton2\n3.0 tap-object JumpButton3\n3.6 tap-object JumpButton3\n"
    "7.0 tap-object NextButton\n";

struct DumpedRun {
  RunResult result;
  nlohmann::json dump;
};

DumpedRun RunTo(const std::string& name, const std::string& script, int frames) {
  auto save = FreshDir(name);
  WriteFile(save / "run.input", script);
  DumpedRun run;
  run.result = RunGame({"--headless", "--save-dir", save.string(), "--frames", std::to_string(frames), "--seed",
                        "3", "--assets", HOPRACE_ASSETS, "--input", (save / "run.input").string(), "--trace", "-",
                        "--dump-state", (save / "dump.json").string()});
  if (run.result.exitCode == 0) run.dump = ReadJson(save / "dump.json");
  return run;
}

// The fields of the first behaviour of this type on the object at path; null when there is none.
nlohmann::json Fields(const nlohmann::json& dump, const std::string& path, const std::string& type) {
  for (auto& o : dump["objects"])
    if (o["path"] == path)
      for (auto& b : o["behaviours"])
        if (b["type"] == type) return b["fields"];
  return nullptr;
}

// The state the object's animator plays on its first layer, "" when it has none. Without a controller
// an animator keeps the name it was asked to play but animates nothing: that counts as none.
std::string Playing(const nlohmann::json& dump, const std::string& path) {
  const nlohmann::json animator = Fields(dump, path, "Animator");
  if (animator.is_null() || animator["controller"].is_null() || animator["playing"].empty()) return "";
  return animator["playing"][0]["state"];
}

float Alpha(const nlohmann::json& dump, const std::string& path) {
  return Fields(dump, path, "TextLabel")["color"][3].get<float>();
}

int FrameOf(const RunResult& r, const std::string& event, const std::string& key, const std::string& value) {
  for (auto& e : r.Events(event))
    if (e[key] == value) return e["frame"];
  return -1;
}

TEST(HudAnimations, TheFailedPanelsMotivationTextPopsInAndGoes) {
  const std::string slow = TapsEvery("JumpButton1", 0.5, 2.5, 12);  // the rival gets there first
  DumpedRun whole = RunTo("failed", slow, 1800);
  ASSERT_EQ(whole.result.exitCode, 0) << whole.result.err;
  const int shown = FrameOf(whole.result, "panel", "name", "levelFailedPanel");
  ASSERT_GT(shown, 0);
  const std::string text = "Canvas/MotivationText";
  EXPECT_EQ(Playing(whole.dump, text), "hidden") << "gone again a while after";
  EXPECT_EQ(Alpha(whole.dump, text), 0);
  DumpedRun popping = RunTo("failed_pop", slow, shown + 6);
  ASSERT_EQ(popping.result.exitCode, 0) << popping.result.err;
  EXPECT_EQ(Playing(popping.dump, text), "MotivationText");
  const float alpha = Alpha(popping.dump, text);
  EXPECT_GT(alpha, 0.1f);
  EXPECT_LT(alpha, 1) << "still fading in";
}

TEST(HudAnimations, TheClearedPanelsCoinsPulseAsTheyLandAndTheBonusTextPulsesInTheBonusSecond) {
  DumpedRun whole = RunTo("cleared", kWin, 560);
  ASSERT_EQ(whole.result.exitCode, 0) << whole.result.err;
  const std::string coins = "Canvas/LevelClearedPanel/CoinText";
  const int landed = FrameOf(whole.result, "label", "path", coins);  // the panel's first total
  int firstLanding = -1;
  for (auto& e : whole.result.Events("label"))
    if (e["path"] == coins && e["text"] == "1") firstLanding = e["frame"];
  const int finish = FrameOf(whole.result, "finish", "racer", "player");
  ASSERT_GT(landed, 0);
  ASSERT_GT(firstLanding, landed);
  ASSERT_GT(finish, 0);

  DumpedRun landing = RunTo("cleared_coin", kWin, firstLanding + 2);
  ASSERT_EQ(landing.result.exitCode, 0) << landing.result.err;
  EXPECT_EQ(Playing(landing.dump, coins), "GoldPulse");

  DumpedRun bonus = RunTo("bonus", kWin, finish + 30);
  ASSERT_EQ(bonus.result.exitCode, 0) << bonus.result.err;
  EXPECT_EQ(Playing(bonus.dump, "Level01/BonusText"), "pulse");
}

}  // namespace
}  // namespace e2e
