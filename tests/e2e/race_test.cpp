/*
 * Plays whole races through the real executable and judges them by the events in the trace. Race
 * writes the tap script into the save directory and returns the finished run; Of then narrows one
 * kind of event to one racer and keeps the trace's order, which the pairing of deaths with
 * respawns depends on. Tests that need a different lane or rival edit a copy of the assets and
 * pass it to Race.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "e2e_support.h"

namespace e2e {
namespace {

RunResult Race(const std::filesystem::path& save, const std::string& script, int frames,
               const std::filesystem::path& assets = HOPRACE_ASSETS, const std::string& seed = "5") {
  std::vector<std::string> args = {
      "--headless", "--save-dir",    save.string(), "--frames", std::to_string(frames), "--seed", seed,
      "--assets",   assets.string(), "--trace",     "-"};
  if (!script.empty()) {
    WriteFile(save / "race.input", script);
    args.insert(args.end(), {"--input", (save / "race.input").string()});
  }
  return RunGame(args);
}

std::vector<nlohmann::json> Of(const std::vector<nlohmann::json>& events, const std::string& racer) {
  std::vector<nlohmann::json> out;
  for (auto& e : events)
    if (e["racer"] == racer) out.push_back(e);
  return out;
}

TEST(Race, TappingTheThreeBlockButtonWinsTheFirstLevel) {
  auto save = FreshDir("race");
  RunResult r = Race(save, TapsEvery("JumpButton3", 0.6, 0.6, 12), 600);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto finishes = r.Events("finish");
  ASSERT_FALSE(finishes.empty());
  // Events come in the order they happened, so the first finish belongs to the winner.
  EXPECT_EQ(finishes.front()["racer"], "player");
  auto lands = Of(r.Events("land"), "player");
  ASSERT_FALSE(lands.empty());
  EXPECT_EQ(lands.back()["block"], 15) << "the last block of the first lane";
  for (auto& l : lands) EXPECT_TRUE(l.contains("type"));
  bool won = false;
  for (auto& e : r.Events("game_state")) won |= e["state"] == "LEVEL_COMPLETE_PANEL";
  EXPECT_TRUE(won);
}

TEST(Race, TheClearedPanelsButtonGoesOnToTheNextLevel) {
  std::string script = TapsEvery("JumpButton3", 0.6, 0.6, 10) + "7.0 tap-object NextButton\n";
  RunResult r = Race(FreshDir("next"), script, 720);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto loads = r.Events("scene_loaded");
  // The third load is the one the button causes, expected at 7.0 + 2.9 = 9.9 s; 720 frames at 60 a
  // second leave about two seconds after it.
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_NEAR(loads[2]["t"].get<double>(), 7.0 + 2.9, 0.05) << "the reload comes 2.9 s after the press";
  std::string label;
  for (auto& e : r.Events("label"))
    if (e["path"] == "Canvas/TopBar/LevelText") label = e["text"];
  EXPECT_EQ(label, "LEVEL 2");
}

TEST(Race, TheRivalWaitsForThePlayersFirstJumpHoweverLong) {
  auto save = FreshDir("idle");
  // Presses off the buttons start the level but jump nobody.
  RunResult r = Race(save, "0.5 tap 20 1250\n20 tap 20 1250\n", 3000);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Not filtered by racer: the rival must not have jumped either, in 50 s of play.
  EXPECT_TRUE(r.Events("jump").empty());
  // 2400 frames are 40 s, which leaves the rival ten seconds to answer the jump at 30 s.
  RunResult moved = Race(FreshDir("moved"), "30 tap-object JumpButton1\n", 2400);
  auto rival = Of(moved.Events("jump"), "rival");
  ASSERT_FALSE(rival.empty());
  // Read from the shipped level, so the bound follows when the rival's delay is tuned.
  const double shortest =
      ReadJson(std::filesystem::path(HOPRACE_ASSETS) / "levels/level01.json")["fields"]["minMoveDelay"];
  EXPECT_GE(rival.front()["t"].get<double>(), 30.0 + shortest) << "at least the shortest delay after the first jump";
}

TEST(Race, DeathsSendBothRacersThreeBlocksBackAfterAPause) {
  // Bombs on the first lane; the player hops block by block onto them, the rival ignores its avoid list.
  auto assets = CopyOfAssets("deaths");
  auto lane = ReadJson(assets / "templates/level01.json");
  for (auto& block : lane["template"]["children"][0]["children"])
    if (block["name"] == "Block04" || block["name"] == "Block07" || block["name"] == "Block10")
      block["overrides"][":Block"]["blockType"] = "Bomb";
  WriteFile(assets / "templates/level01.json", lane.dump());
  auto level = ReadJson(assets / "levels/level01.json");
  level["fields"]["accuracy"] = 0.0;
  level["fields"]["minMoveDelay"] = 0.3;
  level["fields"]["maxMoveDelay"] = 0.6;
  WriteFile(assets / "levels/level01.json", level.dump());
  RunResult r = Race(FreshDir("deaths"), TapsEvery("JumpButton1", 0.5, 0.65, 60), 2700, assets);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* racer : {"player", "rival"}) {
    SCOPED_TRACE(racer);
    auto deaths = Of(r.Events("death"), racer);
    auto respawns = Of(r.Events("respawn"), racer);
    ASSERT_FALSE(deaths.empty());
    // The run may stop during the pause after the last death, so one death may still lack its
    // respawn.
    ASSERT_GE(respawns.size() + 1, deaths.size());
    for (size_t i = 0; i < respawns.size(); ++i) {
      // The i-th respawn answers the i-th death. The tolerance is just over one frame, 1/60 s.
      EXPECT_NEAR(respawns[i]["t"].get<double>() - deaths[i]["t"].get<double>(), 1.75, 0.02);
      // A death on block 7 leads back to block 4; one on block 2 would give -1 and is held at
      // block 0.
      EXPECT_EQ(respawns[i]["block"], std::max(0, deaths[i]["block"].get<int>() - 3));
    }
  }
}

}  // namespace
}  // namespace e2e
