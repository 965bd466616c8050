// The real executable killed with SIGKILL at many moments of runs that win levels: after every kill the
// save directory must hold a whole store that never went back, with each saved win's reward in it.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The coin total after winning levels 1..n with no bonus: the running sums of the rewards table.
constexpr int kTotalAfter[] = {0, 15, 40, 82, 149, 249, 391, 586, 846, 1181, 1604};
constexpr int kMaxLevel = 10;
// A chain of runs starts over in a fresh directory before it could pass the table.
constexpr int kChainRestartsAt = 6;
constexpr int kFramesPerRun = 1800;  // about three won levels
constexpr int kKills = 200;

// A headless run of the winning script on the easy levels.
class Game {
 public:
  Game(const fs::path& save, const fs::path& assets, const fs::path& script)
      : process_({"--headless", "--save-dir", save.string(), "--frames", std::to_string(kFramesPerRun), "--seed",
                  "5", "--assets", assets.string(), "--input", script.string()},
                 save.parent_path() / "stderr.txt") {}
  int Wait() { return process_.Wait(); }
  /// Kills it after delay unless it ended first; returns true when the kill landed.
  bool KillAfter(Clock::duration delay) {
    std::this_thread::sleep_for(delay);
    return process_.Kill();
  }

 private:
  GameProcess process_;
};

struct Saved {
  int level = 0;
  int coins = 0;
};

// Checks what a kill left behind and returns it.
Saved CheckSaveDir(const fs::path& save, const Saved& before, const std::string& where) {
  SCOPED_TRACE(where);
  Saved now;
  for (const auto& entry : fs::directory_iterator(save)) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with("settings.json.damaged")) << "a torn store was found and moved aside";
  }
  if (fs::exists(save / "settings.json.bak")) {
    const std::string bak = ReadFile(save / "settings.json.bak");
    EXPECT_TRUE(nlohmann::json::parse(bak, nullptr, false).is_object()) << "a torn backup: " << bak;
  }
  if (!fs::exists(save / "settings.json")) {
    EXPECT_EQ(before.level, 0) << "a saved store went missing";
    return now;
  }
  const std::string text = ReadFile(save / "settings.json");
  nlohmann::json store = nlohmann::json::parse(text, nullptr, false);
  EXPECT_TRUE(store.is_object()) << text;
  if (!store.is_object()) return before;
  now.level = store.value("level", 0);
  now.coins = store.value("coins", 0);
  EXPECT_GE(now.level, before.level) << "the counter went back: " << text;
  EXPECT_GE(now.coins, before.coins) << "coins went back: " << text;
  EXPECT_LE(now.level, kMaxLevel) << text;
  if (now.level > 0 && now.level <= kMaxLevel) {
    EXPECT_GE(now.coins, kTotalAfter[now.level]) << "a saved win without its reward: " << text;
    EXPECT_EQ(store.value("failedLevel", 0), -1) << "a saved win still marked for retry: " << text;
  }
  return now;
}

TEST(CrashSafety, AKillAtAnyMomentLeavesAWholeStoreThatNeverGoesBackAndCarriesEachReward) {
  const fs::path assets = EasyAssets("crash");
  const fs::path work = FreshDir("crash");
  WriteFile(work / "win.input", WinningScript(kFramesPerRun / 60.0));

  // Whole runs: they must win levels, and their length spreads the kills over a run. The length is
  // measured again now and then, as a busy machine slows the runs down or speeds them up.
  int wholeRuns = 0;
  auto measure = [&] {
    const fs::path whole = work / ("whole" + std::to_string(wholeRuns++)) / "save";
    fs::create_directories(whole);
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(Game(whole, assets, work / "win.input").Wait(), 0)
        << ReadFile(whole.parent_path() / "stderr.txt");
    const Clock::duration took = Clock::now() - start;
    const Saved won = CheckSaveDir(whole, {}, "a whole run");
    EXPECT_GE(won.level, 3) << "the script no longer wins levels: "
                            << ReadFile(whole.parent_path() / "stderr.txt");
    return took;
  };
  Clock::duration length = measure();
  ASSERT_FALSE(testing::Test::HasFailure());

  int chain = 0;
  int kills = 0;
  int winsSeen = 0;
  fs::path save;
  Saved last;
  for (int k = 0; k < kKills; ++k) {
    if (k > 0 && k % 25 == 0) length = measure();
    if (k == 0 || last.level >= kChainRestartsAt) {
      save = work / ("chain" + std::to_string(chain++)) / "save";
      fs::create_directories(save);
      last = {};
    }
    // Golden-ratio steps cover the run evenly without a pattern that lines up with the frames; the last
    // tenth is left out, as a run on a busy machine may finish sooner than the measured one.
    const double at = 0.9 * std::fmod(0.5 + k * 0.6180339887, 1.0);
    Game game(save, assets, work / "win.input");
    kills += game.KillAfter(std::chrono::duration_cast<Clock::duration>(length * at)) ? 1 : 0;
    Saved now = CheckSaveDir(save, last, "kill " + std::to_string(k) + " at " + std::to_string(at));
    winsSeen += now.level - last.level;
    last = now;
    const std::string err = ReadFile(save.parent_path() / "stderr.txt");
    EXPECT_EQ(err.find("settings.json:"), std::string::npos) << "the store did not load cleanly: " << err;
  }
  std::printf("crash safety: %d runs killed of %d, %d saved wins seen, %d chains, run %.0f ms\n", kills,
              kKills, winsSeen, chain, std::chrono::duration<double, std::milli>(length).count());
  EXPECT_GE(kills, kKills / 2) << "most runs must die by the kill, not end on their own";
  EXPECT_GE(winsSeen, kKills / 8) << "killed runs must have saved their wins";
}

}  // namespace
}  // namespace e2e
