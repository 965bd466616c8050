// Recordings and ghosts through the real executable: a refused recording stops with exit 2 before a
// frame runs, and a level won twice runs the first win as a ghost, says NEW BEST! and keeps the second.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The first tap starts the race on the two-block button; the rest hop three at a time, every `step`.
std::string Race(double step) {
  // The first tap comes at 1.0 whatever the step, so races of different pace start in the same
  // frame and can be compared frame by frame.
  std::string script = "1.0 tap 360 200\n";
  // Thirteen more taps follow: step 0.6 puts them at 1.6, 2.2 and so on to 8.8, step 0.8 at 1.8 to
  // 11.4. The last of these is frame 684, still inside a run of 700 frames.
  for (int i = 1; i < 14; ++i) script += std::to_string(1.0 + step * i) + " tap 600 200\n";
  return script;
}

// 64-bit FNV-1a: each byte is mixed in before the multiplication, which wraps modulo 2^64. It has
// to agree with the sum the game puts at the end of a recording, or the resealed cases would be
// refused as damaged.
uint64_t Fnv(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  // Without the cast, a byte of 0x80 or more would be sign-extended where char is signed and would
  // change the upper bits of the hash.
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return h;
}

// The file with its check sum made again after a change, as another build of the game would write it.
std::string Resealed(std::string file) {
  // The last 8 bytes are the old sum. They must go before hashing, as the sum covers only what
  // stands in front of it.
  file.resize(file.size() - 8);
  uint64_t h = Fnv(file);
  // The lowest byte goes first: a sum ending in 0x2f puts 0x2f right after the data.
  for (int i = 0; i < 8; ++i) file.push_back(static_cast<char>((h >> (8 * i)) & 0xff));
  return file;
}

TEST(Replay, RefusesRecordingsItMustNotPlayWithExit2AndNoFrame) {
  const fs::path dir = FreshDir("replay-refusals");
  WriteFile(dir / "race.input", Race(0.6));
  RunResult made = RunGame({"--headless", "--frames", "200", "--seed", "4", "--save-dir", (dir / "s").string(),
                            "--input", (dir / "race.input").string(), "--record", (dir / "r.hrec").string()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string good = ReadFile(dir / "r.hrec");
  ASSERT_GT(good.size(), 40u);

  std::string otherFormat = good;
  // Byte 4 holds the format number, which the expected message repeats as format 1.
  otherFormat[4] = 1;
  std::string otherGame = good;
  const size_t version = otherGame.find(HOPRACE_VERSION);
  ASSERT_NE(version, std::string::npos);
  // Swapping one digit for another keeps the file's length and is sure to give a different
  // version: a leading 1 becomes 9, a leading 9 becomes 8.
  otherGame[version] = otherGame[version] == '9' ? '8' : '9';
  const fs::path otherAssets = CopyOfAssets("replay-other-content");
  // A newline at the end leaves the JSON's meaning alone, so this case shows that a mere change in
  // the file's bytes counts as other content.
  WriteFile(otherAssets / "levels/level01.json", ReadFile(otherAssets / "levels/level01.json") + "\n");

  // The format and version cases are resealed so that the sum holds and the refusal comes from the
  // field itself. The cut and changed files are not: dropping 9 bytes takes the 8 of the sum and
  // one of data, and the xor flips a single bit of byte 60.
  struct Case {
    const char* what;
    std::string file;
    fs::path assets;
    const char* says;
  } cases[] = {
      {"other content", good, otherAssets, "recorded on other content"},
      {"another format", Resealed(otherFormat), HOPRACE_ASSETS, "a recording of format 1"},
      {"another game version", Resealed(otherGame), HOPRACE_ASSETS, "recorded by Hop Race"},
      {"cut short", good.substr(0, good.size() - 9), HOPRACE_ASSETS, "damaged or cut short"},
      {"a changed byte", good.substr(0, 60) + char(good[60] ^ 1) + good.substr(61), HOPRACE_ASSETS,
       "damaged or cut short"},
      {"garbage", std::string(500, '\x7f'), HOPRACE_ASSETS, "not a Hop Race recording"},
  };
  for (const Case& c : cases) {
    WriteFile(dir / "bad.hrec", c.file);
    RunResult r = RunGame({"--headless", "--replay", (dir / "bad.hrec").string(), "--assets", c.assets.string(),
                           "--trace", "-"});
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    // The trace goes to standard output, so a single frame that ran would show there.
    EXPECT_EQ(r.out, "") << c.what << ": nothing ran";
  }
  // The recording itself is good here; it is the --seed beside it that is refused, because a
  // replay has its seed from the recording.
  RunResult mixed = RunGame({"--headless", "--replay", (dir / "r.hrec").string(), "--seed", "4"});
  EXPECT_EQ(mixed.exitCode, 2);
  EXPECT_NE(mixed.err.find("takes its seed"), std::string::npos) << mixed.err;
}

TEST(Replay, AReplayLeavesThePlayersSaveAlone) {
  const fs::path dir = FreshDir("replay-own-save");
  WriteFile(dir / "race.input", Race(0.6));
  RunResult made = RunGame({"--headless", "--frames", "400", "--seed", "4", "--save-dir", (dir / "s").string(),
                            "--input", (dir / "race.input").string(), "--record", (dir / "r.hrec").string(),
                            "--trace", "-"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  fs::create_directories(dir / "player");
  // These settings differ from those of the recorded run, so a replay that started from them would
  // show another level in its trace.
  WriteFile(dir / "player/settings.json", R"({"coins": 900, "level": 7})");
  RunResult r = RunGame({"--headless", "--replay", (dir / "r.hrec").string(), "--save-dir",
                         (dir / "player").string(), "--trace", "-"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, made.out) << "the recorded settings, not the player's, start the replay";
  EXPECT_EQ(ReadFile(dir / "player/settings.json"), R"({"coins": 900, "level": 7})");
  EXPECT_FALSE(fs::exists(dir / "player/analytics.jsonl"));
}

// Each test gets one directory, and all its Play calls share the save in s. Play resets
// settings.json but leaves s/ghosts alone, so the kept best is what one run hands to the next, and
// the order of the calls matters.
class GhostTest : public ::testing::Test {
 protected:
  RunResult Play(const std::string& script, int frames, const std::string& dump = "") {
    WriteFile(dir_ / "race.input", script);
    // The same level each time: the first level's asset, as after a fresh start.
    WriteFile(dir_ / "s/settings.json", R"({"coins": 0, "failedLevel": -1, "level": 0})");
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--seed", "5",
                                     "--save-dir", (dir_ / "s").string(), "--input",
                                     (dir_ / "race.input").string(), "--trace", "-"};
    if (!dump.empty()) args.insert(args.end(), {"--dump-state", (dir_ / dump).string()});
    RunResult r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r;
  }
  // Gives the first matching event's frame, or -1 if there is none.
  static int64_t FrameOf(const RunResult& r, const std::string& event, const std::string& key,
                         const std::string& value) {
    for (const auto& e : r.Events(event))
      if (e[key] == value) return e["frame"];
    return -1;
  }
  // Gives JSON null if no object has the path, so callers can tell a missing ghost from one
  // standing at the origin.
  nlohmann::json PositionOf(const std::string& dump, const std::string& path) {
    const nlohmann::json state = ReadJson(dir_ / dump);
    for (const auto& o : state["objects"])
      if (o["path"] == path) return o["position"];
    return nullptr;
  }
  void SetUp() override {
    dir_ = FreshDir("ghost");
    fs::create_directories(dir_ / "s");
  }
  fs::path dir_;
};

TEST_F(GhostTest, ALevelWonTwiceRunsTheFirstWinAsAGhostAndKeepsTheFaster) {
  const RunResult first = Play(Race(0.8), 700);
  // Races are timed from this frame to the player's finish, not from the start of the run, as the
  // ghost's finish time is too.
  const int64_t start1 = FrameOf(first, "game_state", "state", "LEVEL_PLAYING");
  const int64_t finish1 = FrameOf(first, "finish", "racer", "player");
  ASSERT_GT(start1, 0);
  ASSERT_GT(finish1, start1) << "the first race is won";
  EXPECT_TRUE(first.Events("ghost").empty()) << "no best yet";
  ASSERT_TRUE(fs::exists(dir_ / "s/ghosts/level0.ghost"));
  const std::string firstBest = ReadFile(dir_ / "s/ghosts/level0.ghost");

  // Where the first run's trace says its player landed, the ghost stands, as many frames into the race.
  const auto lands = first.Events("land");
  int checked = 0;
  for (const auto& land : lands) {
    if (land["racer"] != "player" || checked == 3) continue;
    const int64_t f = land["frame"];
    // The same seed and script repeat the first run, and stopping at frame f dumps the player's
    // model just as it landed.
    Play(Race(0.8), static_cast<int>(f), "first.json");
    const nlohmann::json stood = PositionOf("first.json", "Player/Model");
    // Only the pace differs: the race starts in the same frame as the first, so at frame f the
    // ghost is equally far into its own race, wherever the faster player is by then.
    Play(Race(0.6), static_cast<int>(f), "second.json");
    const nlohmann::json ghost = PositionOf("second.json", "GhostRunner/Ghost");
    // Stops the test before the null would be indexed by axis below.
    ASSERT_FALSE(ghost.is_null()) << "frame " << f;
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(ghost[axis].get<double>(), stood[axis].get<double>(), 0.001) << "block " << land["block"];
    ++checked;
  }
  ASSERT_EQ(checked, 3);
  EXPECT_EQ(ReadFile(dir_ / "s/ghosts/level0.ghost"), firstBest) << "races stopped before the finish keep nothing";

  const RunResult second = Play(Race(0.6), 700);
  const auto ghosts = second.Events("ghost");
  ASSERT_EQ(ghosts.size(), 1u);
  EXPECT_EQ(ghosts[0]["level"], 0);
  // Frames become seconds at 60 a second: a race of 480 frames must be announced as 8.0.
  EXPECT_NEAR(ghosts[0]["finish"].get<double>(), (finish1 - start1) / 60.0, 1e-5);
  const int64_t start2 = FrameOf(second, "game_state", "state", "LEVEL_PLAYING");
  const int64_t finish2 = FrameOf(second, "finish", "racer", "player");
  ASSERT_LT(finish2 - start2, finish1 - start1) << "the second race is faster";
  // The label must change in the very frame the player finishes, not later when the panel is up.
  EXPECT_EQ(FrameOf(second, "label", "path", "Canvas/LevelClearedPanel/NewBest"), finish2);
  bool said = false;
  for (const auto& e : second.Events("label")) said |= e["text"] == "NEW BEST!";
  EXPECT_TRUE(said);
  EXPECT_NE(ReadFile(dir_ / "s/ghosts/level0.ghost"), firstBest);

  // The kept best is now the second race: a third try races its ghost, and being slower says nothing.
  const RunResult third = Play(Race(0.8), 700);
  ASSERT_EQ(third.Events("ghost").size(), 1u);
  EXPECT_NEAR(third.Events("ghost")[0]["finish"].get<double>(), (finish2 - start2) / 60.0, 1e-5);
  for (const auto& e : third.Events("label")) EXPECT_NE(e["text"], "NEW BEST!");
}

TEST_F(GhostTest, TheGhostChangesNothingButItsOwnEvent) {
  // No ghost is stored yet, so this run races without one, and its win leaves the ghost that the
  // next, identical run meets. The two calls cannot be swapped.
  const RunResult without = Play(Race(0.8), 700);
  const RunResult with = Play(Race(0.8), 700);
  ASSERT_EQ(with.Events("ghost").size(), 1u);
  std::string stripped;
  // Each line is copied together with its newline, so the lines that remain join up to text that
  // can be compared byte for byte.
  for (size_t at = 0, next; at < with.out.size(); at = next + 1) {
    next = with.out.find('\n', at);
    std::string line = with.out.substr(at, next - at + 1);
    if (line.find("\"event\":\"ghost\"") == std::string::npos) stripped += line;
  }
  EXPECT_EQ(stripped, without.out) << "the race, the rival and every other event as they were";
}

}  // namespace
}  // namespace e2e
