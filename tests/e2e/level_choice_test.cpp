/*
 * Starts the real game headless on a save directory and checks which level it picks, and which
 * number it shows, for the settings.json found there. RunOnce does one start and gathers the
 * outcome from three places: the traced label events, the state dump and the settings file left
 * behind. The tests either write the settings themselves or start the game again on the same
 * directory, so that the later run reads what the earlier one stored.
 */
#include <gtest/gtest.h>

#include <regex>

#include "e2e_support.h"

namespace e2e {
namespace {

// What a run does not yield keeps its default here: asset stays -1 if the dump holds no
// GameController.
struct Chosen {
  int asset = -1;        // normLevelIndex
  std::string label;     // the level label's text
  std::string plate;     // the start plate's number
  nlohmann::json store;  // settings.json after the run (null if none)
};

// The save directory is not cleared, so calls on the same directory continue each other's
// progress. An empty script means a run without input.
Chosen RunOnce(const std::filesystem::path& save, const std::filesystem::path& assets = HOPRACE_ASSETS,
               const std::string& script = "", int frames = 10) {
  std::vector<std::string> args = {"--headless",
                                   "--save-dir",
                                   save.string(),
                                   "--frames",
                                   std::to_string(frames),
                                   "--seed",
                                   "11",
                                   "--assets",
                                   assets.string(),
                                   "--trace",
                                   "-",
                                   "--dump-state",
                                   (save / "state.json").string()};
  if (!script.empty()) {
    WriteFile(save / "run.input", script);
    args.insert(args.end(), {"--input", (save / "run.input").string()});
  }
  RunResult r = RunGame(args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Chosen c;
  // Later events overwrite earlier ones, so the last label of the run is what counts.
  for (auto& e : r.Events("label"))
    if (e["path"] == "Canvas/TopBar/LevelText") {
      c.label = e["text"];
    } else if (e["path"].get<std::string>().ends_with("/LevelPlate/Label")) {
      c.plate = e["text"];
    }
  nlohmann::json dump = ReadJson(save / "state.json");
  for (auto& o : dump["objects"])
    for (auto& b : o["behaviours"])
      if (b["type"] == "GameController") c.asset = b["fields"]["normLevelIndex"];
  if (std::filesystem::exists(save / "settings.json")) c.store = ReadJson(save / "settings.json");
  return c;
}

struct Case {
  const char* name;
  const char* settings;  // settings.json before the run, "" for none
  int asset;             // -1: random, checked separately
  const char* label;
  const char* plate;
};

TEST(LevelChoice, FollowsTheStoreAcrossRuns) {
  // The number shown is the stored level plus one, while a failedLevel other than -1 picks the
  // asset: level 2 with failedLevel 1 shows LEVEL 3 on asset 1.
  const Case cases[] = {
      {"first run", "", 0, "LEVEL 1", "1"},
      {"after a win", R"({"failedLevel": -1, "level": 1})", 1, "LEVEL 2", "2"},
      {"retry keeps the number", R"({"failedLevel": 1, "lastLevel": 3, "level": 2})", 1, "LEVEL 3", "3"},
      // The start plate wears the player's number, not the drawn asset's.
      {"past the list draws", R"({"failedLevel": -1, "lastLevel": 2, "level": 21})", -1, "LEVEL 22", "22"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto save = FreshDir("choice");
    if (*c.settings) WriteFile(save / "settings.json", c.settings);
    Chosen got = RunOnce(save);
    EXPECT_EQ(got.label, c.label);
    EXPECT_EQ(got.plate, c.plate);
    if (c.asset >= 0) {
      EXPECT_EQ(got.asset, c.asset);
      // The first run has no settings text to compare the store with.
      if (*c.settings) {
        EXPECT_EQ(got.store, nlohmann::json::parse(c.settings)) << "creation writes nothing here";
      }
    } else {
      EXPECT_GE(got.asset, 1);
      EXPECT_LE(got.asset, 13) << "never the first or the last of fifteen";
      EXPECT_NE(got.asset, 2) << "never the last random level again";
      EXPECT_EQ(got.store["lastLevel"], got.asset);
    }
  }
}

TEST(LevelChoice, RandomLevelsNeverRepeatBackToBack) {
  auto save = FreshDir("random");
  WriteFile(save / "settings.json", R"({"level": 19})");
  int previous = -1;
  // Ten frames without input win nothing, so level stays 19 and each run must show LEVEL 20. The
  // seed is the same each time too; what carries over from run to run is lastLevel.
  for (int run = 0; run < 4; ++run) {
    Chosen got = RunOnce(save);
    EXPECT_NE(got.asset, previous);
    EXPECT_EQ(got.store["lastLevel"], got.asset);
    EXPECT_EQ(got.label, "LEVEL 20");
    previous = got.asset;
  }
}

TEST(LevelChoice, EditorLevelOverridesTheCounterAndIgnoresTheRetry) {
  auto assets = CopyOfAssets("editor");
  std::string main = ReadFile(assets / "scenes/Main.json");
  // If the pattern matched nothing, the scene would stay as it was and the stored level 0 would
  // show LEVEL 1, which the label check below would catch.
  main = std::regex_replace(main, std::regex(R"("editorLevel": -1)"), R"("editorLevel": 3)");
  WriteFile(assets / "scenes/Main.json", main);
  auto save = FreshDir("editor");
  WriteFile(save / "settings.json", R"({"failedLevel": 1, "level": 0})");
  Chosen got = RunOnce(save, assets);
  EXPECT_EQ(got.label, "LEVEL 4");
  EXPECT_EQ(got.asset, 3);
  EXPECT_EQ(got.store["level"], 3);
  EXPECT_EQ(got.store["failedLevel"], 1) << "the retry stays stored";
}

TEST(LevelChoice, AWonLevelLeadsToTheNextAcrossRuns) {
  auto save = FreshDir("win");
  // The taps end with the jump onto the finish: a tap after it would leap onto the bonus staircase.
  Chosen won = RunOnce(save, HOPRACE_ASSETS, TapsEvery("JumpButton3", 0.5, 0.6, 5), 480);
  EXPECT_EQ(won.store["level"], 1);
  EXPECT_EQ(won.store["failedLevel"], -1);
  EXPECT_EQ(won.store["coins"], 15) << "the first level's reward";
  // This run has no input and only has to start: the stored level 1 gives LEVEL 2 on asset 1.
  Chosen next = RunOnce(save);
  EXPECT_EQ(next.label, "LEVEL 2");
  EXPECT_EQ(next.asset, 1);
}

TEST(LevelChoice, AFailedLevelIsRetriedUnderTheSameNumber) {
  // A rival that barely waits wins while the player idles after its first hop.
  auto assets = CopyOfAssets("fail");
  auto level = ReadJson(assets / "levels/level01.json");
  level["fields"]["minMoveDelay"] = 0.05;
  level["fields"]["maxMoveDelay"] = 0.05;
  WriteFile(assets / "levels/level01.json", level.dump());
  auto save = FreshDir("fail");
  std::string script = "0.5 tap-object JumpButton1\n" + TapsEvery("JumpButton3", 8.0, 0.6, 8);
  Chosen failed = RunOnce(save, assets, script, 900);
  // 0 is the index of the first level and so a real retry; -1 is the value for none.
  EXPECT_EQ(failed.store["failedLevel"], 0);
  EXPECT_FALSE(failed.store.contains("level")) << "a failure does not move the counter";
  Chosen retry = RunOnce(save, assets);
  EXPECT_EQ(retry.label, "LEVEL 1");
  EXPECT_EQ(retry.asset, 0);
}

}  // namespace
}  // namespace e2e
