/*
 * Races the four wall runners through headless games and judges them by the trace and the final
 * scene dump. The first two tests load the WallRun scene alone, through RunCourse, to follow the
 * runners' state changes and to compare two runs of one seed. The last one plays normal levels
 * chosen through settings.json and looks for the same runner events beside the race.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

// The single tap at 0.2 s is the only input; the runners have the rest of the 1500 frames to reach
// an end.
RunResult RunCourse(const std::filesystem::path& save, const std::string& seed) {
  WriteFile(save / "start.input", "0.2 tap 360 640\n");
  return RunGame({"--headless", "--scene", "WallRun", "--frames", "1500", "--seed", seed, "--save-dir",
                  save.string(), "--assets", HOPRACE_ASSETS, "--input", (save / "start.input").string(),
                  "--trace", "-", "--dump-state", (save / "dump.json").string()});
}

TEST(WallRun, EveryRunnerRacesToAnEndAndTheTraceTellsHow) {
  auto save = FreshDir("wallrun");
  RunResult r = RunCourse(save, "3");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::map<std::string, std::vector<std::string>> states;  // runner -> states entered, in order
  for (auto& e : r.Events("runner_state")) {
    const std::string runner = e["runner"];
    const std::string from = e["from"];
    // A runner's first change must leave PLAY and each later one the state entered before it: PLAY
    // to FINISH, then FINISH to DANCE, stores FINISH, DANCE.
    const std::string expected = states[runner].empty() ? "PLAY" : states[runner].back();
    EXPECT_EQ(from, expected) << runner << " leaves the state it was in";
    states[runner].push_back(e["to"]);
  }
  // A runner enters the map only by changing state, so one stuck in PLAY makes the count fall
  // short.
  ASSERT_EQ(states.size(), 4u) << "each of the four runners reaches an end";
  int dancers = 0;
  for (auto& [runner, seq] : states) {
    const std::string& last = seq.back();
    EXPECT_TRUE(last == "DANCE" || last == "DEATH") << runner << " ends in " << last;
    if (last == "DANCE") {
      EXPECT_EQ(seq.front(), "FINISH") << runner << " touches the finish pad before the line";
      ++dancers;
    }
  }
  EXPECT_GE(dancers, 1);
  bool hopped = false, flew = false;
  for (auto& j : r.Events("runner_jump")) {
    hopped |= j["kind"] == "hop";
    if (j["kind"] == "wall") {
      flew = true;
      EXPECT_NE(j["from"], j["to"]) << "a flight goes to another surface";
    }
  }
  EXPECT_TRUE(hopped);
  EXPECT_TRUE(flew);
  EXPECT_FALSE(r.Events("runner_land").empty());
  // dancers - 1 is at least -1, so -2 cannot match and a dump without a RankController fails;
  // three dancers give 2.
  int rank = -2;
  const nlohmann::json dump = ReadJson(save / "dump.json");
  for (auto& o : dump["objects"])
    for (auto& b : o["behaviours"])
      if (b["type"] == "RankController") rank = b["fields"]["rank"];
  EXPECT_EQ(rank, dancers - 1) << "the rank counts the dancers from -1";
}

TEST(WallRun, TheSameSeedGivesTheSameTrace) {
  RunResult a = RunCourse(FreshDir("wallrun_a"), "11");
  RunResult b = RunCourse(FreshDir("wallrun_b"), "11");
  ASSERT_EQ(a.exitCode, 0) << a.err;
  // Two traces without a race could be equal too, so the run must first show some jumps.
  EXPECT_FALSE(a.Events("runner_jump").empty());
  EXPECT_EQ(a.out, b.out);
}

// The course stands beside odd levels from the fifth on, whose lanes are long enough for it.
TEST(WallRun, RunnersRaceBesideTheLanesOfTheLongerOddLevelsOnly) {
  // Counted from 0, so these are the first and the fifth level.
  for (int level : {0, 4}) {
    SCOPED_TRACE(level);
    auto save = FreshDir("course_level");
    WriteFile(save / "settings.json", "{\"level\": " + std::to_string(level) + "}");
    WriteFile(save / "race.input", TapsEvery("JumpButton1", 0.6, 0.7, 25));
    RunResult r =
        RunGame({"--headless", "--frames", "1200", "--seed", "5", "--save-dir", save.string(), "--assets",
                 HOPRACE_ASSETS, "--input", (save / "race.input").string(), "--trace", "-"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Without this, a race that failed to start would pass for a level that has no course.
    EXPECT_FALSE(r.Events("jump").empty()) << "the race itself goes on";
    const auto states = r.Events("runner_state");
    if (level == 0) {
      EXPECT_TRUE(states.empty());
      continue;
    }
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front()["from"], "PLAY");
    bool danced = false;
    for (auto& e : states) danced |= e["to"] == "DANCE";
    EXPECT_TRUE(danced) << "someone reaches the course's finish while the race goes on";
  }
}

}  // namespace
}  // namespace e2e
