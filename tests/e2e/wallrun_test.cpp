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

// The state each runner's animator plays at the end of a run of this many frames; a runner that is gone
// has none.
std::map<std::string, std::string> PosesAt(const std::string& seed, int frames) {
  const std::string runners = "Course/Runners/";
  auto save = FreshDir("wallrun_poses");
  WriteFile(save / "start.input", "0.2 tap 360 640\n");
  RunResult r = RunGame({"--headless", "--scene", "WallRun", "--frames", std::to_string(frames), "--seed", seed,
                         "--save-dir", save.string(), "--assets", HOPRACE_ASSETS, "--input",
                         (save / "start.input").string(), "--dump-state", (save / "dump.json").string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::map<std::string, std::string> poses;
  const nlohmann::json dump = ReadJson(save / "dump.json");  // kept: the loop walks a part of it
  for (auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if (path.rfind(runners, 0) != 0 || path.find('/', runners.size()) != std::string::npos) continue;
    for (auto& b : o["behaviours"])
      if (b["type"] == "Animator" && !b["fields"]["playing"].empty())
        poses[path.substr(runners.size())] = b["fields"]["playing"][0]["state"];
  }
  return poses;
}

// Seed 17 loses three runners in the pit at frame 345; the fourth flies onto the wall and wins. The
// fallen play their 1.6 s fall, then fade out of the camera group over 96 frames: at frame 500 they
// would be gone had the group let them go at once.
TEST(WallRun, TheAnimatorsPlayTheRunnersStatesAndTheDeadFallBeforeTheyGo) {
  const auto flying = PosesAt("17", 320);
  EXPECT_EQ(flying.size(), 4u);
  EXPECT_EQ(flying.at("Runner1"), "fly");
  const auto falling = PosesAt("17", 500);
  EXPECT_EQ(falling.size(), 4u) << "the fallen are still framed while their fall plays";
  for (const char* dead : {"Runner2", "Runner3", "Runner4"}) EXPECT_EQ(falling.at(dead), "die") << dead;
  const auto after = PosesAt("17", 1100);
  ASSERT_EQ(after.size(), 1u) << "the fallen are gone once the camera group let them go";
  EXPECT_EQ(after.at("Runner1"), "dance");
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
