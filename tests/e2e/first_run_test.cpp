/*
 * Starts the game headless on new save directories and checks what a player's first runs show,
 * save and report. Each test builds its arguments with Headless, adds an input script or dump path
 * where needed, and reads the outcome from the trace on standard output or from files in the save
 * directory. The seed is fixed, so runs with equal input can be compared exactly.
 */
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace e2e {
namespace {

std::vector<std::string> Headless(const std::filesystem::path& save, int frames) {
  return {"--headless", "--save-dir", save.string(), "--frames", std::to_string(frames),
          "--seed",     "3",          "--trace",     "-"};
}

// Later label events overwrite earlier ones, so this is the text at the end of the run, or empty
// if the label never reported one.
std::string LabelText(const RunResult& r, const std::string& path) {
  std::string text;
  for (auto& e : r.Events("label"))
    if (e["path"] == path) text = e["text"];
  return text;
}

TEST(FirstRun, LoadsMainShowsLevelOneAndCoinsAndReportsTheStart) {
  auto save = FreshDir("first");
  RunResult r = RunGame(Headless(save, 120));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto loaded = r.Events("scene_loaded");
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]["scene"], "Startup");
  EXPECT_EQ(loaded[1]["scene"], "Main");
  EXPECT_EQ(LabelText(r, "Canvas/TopBar/LevelText"), "LEVEL 1");
  EXPECT_EQ(LabelText(r, "Canvas/TopBar/GoldIcon/CoinText"), "0");
  EXPECT_EQ(ReadFile(save / "analytics.jsonl"),
            "{\"status\": \"Start\", \"version\": \"0.1.0\", \"level\": \"00000\"}\n");
  // With no input nothing changes a setting, so the store must be neither written nor created.
  EXPECT_TRUE(r.Events("store_write").empty());
  EXPECT_FALSE(std::filesystem::exists(save / "settings.json"));
}

TEST(FirstRun, TheMKeySwitchesTheSoundOffAndTheNextRunStartsSilent) {
  auto save = FreshDir("sound");
  WriteFile(save / "keys.input", "0.5 key m\n");
  auto args = Headless(save, 60);
  args.insert(args.end(), {"--input", (save / "keys.input").string()});
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto writes = r.Events("store_write");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["key"], "sound");
  EXPECT_EQ(writes[0]["value"], 0);
  EXPECT_EQ(ReadJson(save / "settings.json"), nlohmann::json::parse(R"({"sound": 0})"));
  EXPECT_TRUE(r.Events("game_state").size() == 1) << "a key is no press: the level has not started";
  EXPECT_EQ(LabelText(r, "Canvas/TopBar/SoundButton/Note"), "\u266A\u00D7");

  // Reuses the save directory but passes no input, so the muted label can come only from the
  // stored setting. Loading it must not cause a write of its own.
  RunResult next = RunGame(Headless(save, 10));
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(LabelText(next, "Canvas/TopBar/SoundButton/Note"), "\u266A\u00D7") << "still off";
  EXPECT_TRUE(next.Events("store_write").empty());
}

TEST(FirstRun, OnlyTheFirstPressStartsTheLevel) {
  auto save = FreshDir("press");
  // Both taps hit the same spot off the buttons, within the 120 frames; only the first may change
  // the state.
  WriteFile(save / "taps.input", "0.5 tap 30 1200\n1.0 tap 30 1200\n");
  auto args = Headless(save, 120);
  args.insert(args.end(), {"--input", (save / "taps.input").string()});
  RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int playing = 0;
  for (auto& e : r.Events("game_state")) playing += e["state"] == "LEVEL_PLAYING";
  EXPECT_EQ(playing, 1);
  EXPECT_TRUE(r.Events("jump").empty()) << "a press off the buttons jumps nobody";
}

TEST(FirstRun, TheSameSeedContentAndInputGiveTheSameTrace) {
  auto script = FreshDir("script") / "race.input";
  WriteFile(script, TapsEvery("JumpButton2", 0.5, 0.7, 12));
  auto run = [&] {
    // Each run gets its own empty save directory, so nothing stored by the first can affect the
    // second. The script is shared.
    auto args = Headless(FreshDir("det"), 900);
    args.insert(args.end(), {"--input", script.string()});
    return RunGame(args);
  };
  RunResult a = run(), b = run();
  ASSERT_EQ(a.exitCode, 0) << a.err;
  // Two traces without any action would also match, so this makes sure the race really took place.
  // The 12 taps run from 0.5 to 8.2 seconds.
  EXPECT_GT(a.Events("jump").size(), 5u);
  EXPECT_EQ(a.out, b.out);
}

TEST(FirstRun, DumpsTheSceneAtExit) {
  auto save = FreshDir("dump");
  auto args = Headless(save, 30);
  args.insert(args.end(), {"--dump-state", (save / "state.json").string()});
  ASSERT_EQ(RunGame(args).exitCode, 0);
  nlohmann::json dump = ReadJson(save / "state.json");
  EXPECT_EQ(dump["scene"], "Main");
  EXPECT_EQ(dump["frame"], 30);
  // The checks inside the loop run only if a GameController turns up; the flag fails the test when
  // none does.
  bool found = false;
  for (auto& o : dump["objects"])
    for (auto& b : o["behaviours"])
      if (b["type"] == "GameController") {
        found = true;
        EXPECT_EQ(o["path"], "GameManager");
        // No press was scripted, so after 30 frames the level is loaded but still waiting to
        // start.
        EXPECT_EQ(b["fields"]["gameState"], "LEVEL_START");
        EXPECT_EQ(b["fields"]["currLevelData"], "asset:levels/level01");
      }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace e2e
