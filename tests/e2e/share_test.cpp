// Races cut from a run and shared as links, through the real executable: each race's own recording
// replays its part of the run's trace byte for byte and ends in the run's state; a link that cannot be
// played says why and the player's game starts; a shared race's level plays once without moving the
// player's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  for (size_t at = 0, next; at < out.size(); at = next + 1) {
    next = out.find('\n', at);
    if (next == std::string::npos) next = out.size();
    lines.push_back(out.substr(at, next - at));
  }
  return lines;
}

int64_t FrameOf(const std::string& line) { return nlohmann::json::parse(line)["frame"]; }

// The lines from the load of `scene` in frame `from` through frame `to`: a race's part of a trace.
std::vector<std::string> Part(const std::vector<std::string>& lines, int64_t from, int64_t to) {
  const std::string load =
      R"({"frame":)" + std::to_string(from) + R"(,)";
  std::vector<std::string> part;
  for (const std::string& line : lines) {
    if (part.empty() && !(line.starts_with(load) && line.find(R"("event":"scene_loaded","scene":"Main")") !=
                                                        std::string::npos))
      continue;
    if (FrameOf(line) > to) break;
    part.push_back(line);
  }
  return part;
}

// A replay's race: from its race scene's load (the lead-in's own lines dropped) to its end.
std::vector<std::string> RacePart(const std::string& out) {
  std::vector<std::string> lines = Lines(out);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find(R"("event":"scene_loaded","scene":"Main")") != std::string::npos)
      return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
  return {};
}

class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshDir("share");
    assets_ = EasyAssets("share-assets");
    WriteFile(dir_ / "win.input", WinningScript(60));
  }
  std::vector<std::string> Base() const {
    return {"--headless", "--assets", assets_.string(), "--seed", "3", "--input", (dir_ / "win.input").string()};
  }
  // Two levels won first, so that the run's first two races each race a ghost; then from level 1 again.
  void PrepareSave(const fs::path& save) {
    std::vector<std::string> args = Base();
    args.insert(args.end(), {"--frames", "900", "--save-dir", save.string()});
    ASSERT_EQ(RunGame(args).exitCode, 0);
    WriteFile(save / "settings.json", R"({"coins": 0, "failedLevel": -1, "level": 0})");
  }
  RunResult RunWithRaces(const fs::path& save, const std::string& frames, const std::string& dump = "") {
    std::vector<std::string> args = Base();
    args.insert(args.end(), {"--frames", frames, "--save-dir", save.string(), "--trace", "-", "--record-races",
                             (dir_ / "races").string()});
    if (!dump.empty()) args.insert(args.end(), {"--dump-state", dump});
    return RunGame(args);
  }
  RunResult Replay(const std::vector<std::string>& more) {
    std::vector<std::string> args = {"--headless", "--trace", "-"};
    if (std::find(more.begin(), more.end(), "--assets") == more.end()) args.insert(args.end(), {"--assets", assets_.string()});
    args.insert(args.end(), more.begin(), more.end());
    return RunGame(args);
  }
  // Replays every race-N.hrec the run wrote and compares its part of the trace; returns how many.
  int CheckEachRace(const RunResult& run, const fs::path& assets, int ghostRaces) {
    const std::vector<std::string> lines = Lines(run.out);
    int races = 0;
    for (; fs::exists(dir_ / "races" / ("race-" + std::to_string(races + 1) + ".hrec")); ++races) {
      const std::string name = "race-" + std::to_string(races + 1);
      const RunResult replay = Replay({"--assets", assets.string(), "--replay", (dir_ / "races" / (name + ".hrec")).string()});
      EXPECT_EQ(replay.exitCode, 0) << name << ": " << replay.err;
      const std::vector<std::string> part = RacePart(replay.out);
      if (part.empty()) {
        ADD_FAILURE() << name << ": no race in the replay";
        continue;
      }
      const std::vector<std::string> original = Part(lines, FrameOf(part.front()), FrameOf(part.back()));
      EXPECT_EQ(part, original) << name;
      // A whole race: the first press, the finish and the panel that ends it.
      EXPECT_NE(replay.out.find(R"("state":"LEVEL_PLAYING")"), std::string::npos) << name;
      EXPECT_NE(replay.out.find(R"("event":"finish","racer":"player")"), std::string::npos) << name;
      EXPECT_NE(part.back().find(R"("key":"coins")"), std::string::npos) << name << " ends in the panel's frame";
      EXPECT_EQ(replay.out.find(R"("event":"ghost")") != std::string::npos, races < ghostRaces) << name << ": its ghost";
      EXPECT_EQ(replay.out, Replay({"--assets", assets.string(), "--open-link",
                                    "@" + (dir_ / "races" / (name + ".link")).string()}).out)
          << name << ": its link plays the same race";
    }
    return races;
  }
  fs::path dir_;
  fs::path assets_;
};

// The shipped levels, as the demo plays them: the rival's moves and the level's draws come from the
// one generator, which the race's start carries.
TEST_F(ShareTest, RacesOfTheShippedLevelsReplayTheirPartOfTheTraceByteForByte) {
  const RunResult run = RunGame({"--headless", "--seed", "7", "--frames", "6000", "--save-dir", (dir_ / "s").string(),
                                 "--input", HOPRACE_ASSETS "/demo/demo.input", "--trace", "-", "--record-races",
                                 (dir_ / "races").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(CheckEachRace(run, HOPRACE_ASSETS, 0), 2);
}

TEST_F(ShareTest, EachRaceCutFromARunReplaysItsPartOfTheTraceByteForByte) {
  PrepareSave(dir_ / "s");
  fs::copy(dir_ / "s", dir_ / "again", fs::copy_options::recursive);
  const RunResult run = RunWithRaces(dir_ / "s", "2700");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const int races = CheckEachRace(run, assets_, 2);

  EXPECT_GE(races, 5);

  // The third race's last frame: the replay leaves every object as the run had it then.
  const RunResult third = Replay({"--replay", (dir_ / "races/race-3.hrec").string(), "--dump-state",
                                  (dir_ / "replayed.json").string()});
  const std::vector<std::string> part = RacePart(third.out);
  ASSERT_FALSE(part.empty());
  const RunResult cut = RunWithRaces(dir_ / "again", std::to_string(FrameOf(part.back())),
                                     (dir_ / "original.json").string());
  ASSERT_EQ(cut.exitCode, 0) << cut.err;
  EXPECT_EQ(ReadJson(dir_ / "replayed.json"), ReadJson(dir_ / "original.json"));
}

TEST_F(ShareTest, ALinkThatCannotBePlayedSaysWhyAndThePlayersGameStarts) {
  const RunResult run = RunWithRaces(dir_ / "s", "900");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string good = ReadFile(dir_ / "races/race-1.link");
  ASSERT_GT(good.size(), 100u);
  std::string changed = good;
  changed[good.size() / 2] = changed[good.size() / 2] == 'Q' ? 'R' : 'Q';
  struct Case {
    const char* what;
    std::string link;
    fs::path assets;
    const char* says;
  } cases[] = {
      {"a changed character", changed, assets_, "the shared link: damaged"},
      {"cut short", good.substr(0, good.size() - 10), assets_, "the shared link: damaged"},
      {"too long", std::string(65537, 'A'), assets_, "the shared link: too long (65537 characters"},
      {"not a link's text", "race=%E2%9C%93", assets_, "the shared link: damaged (not the text of a link)"},
      {"other content", good, HOPRACE_ASSETS, "the shared link: recorded on other content"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "player");
    fs::create_directories(dir_ / "player");
    WriteFile(dir_ / "player/settings.json", R"({"coins": 900, "level": 7})");
    const RunResult r = RunGame({"--headless", "--frames", "60", "--assets", c.assets.string(), "--save-dir",
                                 (dir_ / "player").string(), "--open-link", c.link, "--trace", "-"});
    EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(std::string("This shared race cannot be played (") + c.says), std::string::npos)
        << c.what << ": " << r.err;
    EXPECT_NE(r.out.find(R"({"frame":1,"t":0.0167,"event":"label","path":"Canvas/TopBar/LevelText","text":"LEVEL 8"})"),
              std::string::npos)
        << c.what << ": the player's own game, on the player's level";
  }
  // A good one plays in a directory of its own: the player's save is neither read nor changed.
  const RunResult shared = RunGame({"--headless", "--assets", assets_.string(), "--save-dir",
                                    (dir_ / "player").string(), "--open-link", "https://x.example/#race=" + good,
                                    "--trace", "-"});
  ASSERT_EQ(shared.exitCode, 0) << shared.err;
  EXPECT_NE(shared.out.find(R"("text":"LEVEL 1")"), std::string::npos);
  EXPECT_EQ(ReadFile(dir_ / "player/settings.json"), R"({"coins": 900, "level": 7})");
}

TEST_F(ShareTest, ASharedLevelPlaysOnceAndLeavesThePlayersProgressAlone) {
  fs::create_directories(dir_ / "player");
  WriteFile(dir_ / "player/settings.json", R"({"coins": 900, "failedLevel": -1, "level": 7})");
  std::vector<std::string> args = Base();
  args.insert(args.end(), {"--frames", "900", "--save-dir", (dir_ / "player").string(), "--play-level", "4.20",
                           "--trace", "-"});
  const RunResult r = RunGame(args);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> levels;
  for (const auto& e : r.Events("label"))
    if (e["path"] == "Canvas/TopBar/LevelText") levels.push_back(e["text"]);
  ASSERT_GE(levels.size(), 2u);
  EXPECT_EQ(levels[0], "LEVEL 21") << "the shared level, as its player saw it";
  EXPECT_EQ(levels[1], "LEVEL 8") << "then the player's own";
  int64_t ownRace = -1;
  for (const auto& e : r.Events("scene_loaded"))
    if (e["scene"] == "Main" && e["frame"] > 1 && ownRace < 0) ownRace = e["frame"];
  ASSERT_GT(ownRace, 0);
  bool won = false;
  for (const auto& e : r.Events("finish")) won |= e["racer"] == "player" && e["frame"] < ownRace;
  EXPECT_TRUE(won) << "the shared level was won";
  for (const auto& e : r.Events("store_write")) {
    if (e["frame"] >= ownRace) continue;
    EXPECT_NE(e["key"], "level") << e.dump();
    EXPECT_NE(e["key"], "failedLevel") << e.dump();
  }
  const nlohmann::json saved = ReadJson(dir_ / "player/settings.json");
  EXPECT_GT(saved["coins"].get<int>(), 900) << "its coins are the player's";
  EXPECT_EQ(saved["level"], 8) << "only the player's own level, won after it, moved the counter";
}

// The one-block button every 1.1 s reaches the first level's finish after its rival: the race is lost,
// and RETRY plays the shared level again; the player's own counter and failed level are never written.
TEST_F(ShareTest, RetryAfterLosingASharedLevelPlaysThatLevelAgain) {
  fs::create_directories(dir_ / "player");
  WriteFile(dir_ / "player/settings.json", R"({"coins": 900, "failedLevel": -1, "level": 7})");
  std::string script;
  for (int start : {1, 17, 33}) {
    for (int k = 0; k < 13; ++k) script += std::to_string(start + k * 1.1) + " tap-object JumpButton1\n";
    if (start < 33) script += std::to_string(start + 15) + " tap-object RetryButton\n";
  }
  WriteFile(dir_ / "lose.input", script);
  const RunResult r = RunGame({"--headless", "--assets", HOPRACE_ASSETS, "--seed", "3", "--input",
                               (dir_ / "lose.input").string(), "--frames", "3000", "--save-dir",
                               (dir_ / "player").string(), "--play-level", "0.20", "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> levels;
  for (const auto& e : r.Events("label"))
    if (e["path"] == "Canvas/TopBar/LevelText") levels.push_back(e["text"]);
  EXPECT_EQ(levels, (std::vector<std::string>{"LEVEL 21", "LEVEL 21", "LEVEL 21"}));
  size_t lost = 0;
  for (const auto& e : r.Events("game_state")) lost += e["state"] == "LEVEL_FAIL";
  EXPECT_EQ(lost, 3u);
  for (const auto& e : r.Events("store_write")) {
    EXPECT_NE(e["key"], "level") << e.dump();
    EXPECT_NE(e["key"], "failedLevel") << e.dump();
  }
  EXPECT_EQ(ReadFile(dir_ / "player/settings.json"), R"({"coins": 900, "failedLevel": -1, "level": 7})");
}

}  // namespace
}  // namespace e2e
