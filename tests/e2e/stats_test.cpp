/*
 * Runs the game headless with and without --stats and checks that the frame timings come as JSON
 * on standard error, in a sane order, leaving standard output empty.
 */
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace e2e {
namespace {

TEST(FrameStatistics, AreOneJsonLineOnStandardErrorAtExit) {
  auto save = FreshDir("stats");
  auto script = save / "race.input";
  WriteFile(script, TapsEvery("JumpButton1", 1.0, 0.7, 60));
  RunResult r = RunGame({"--headless", "--save-dir", save.string(), "--seed", "7", "--frames", "6000",
                         "--input", script.string(), "--stats"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The search starts at size - 2 to step over the closing newline. For "a\nb\n", of size 4, it
  // starts at 2, finds the newline at 1 and keeps "b\n". With no earlier newline, npos + 1 wraps
  // to 0 and the whole text is taken.
  std::string last = r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1);
  nlohmann::json stats = nlohmann::json::parse(last);
  EXPECT_EQ(stats["frames"], 6000);
  for (const char* key : {"mean_us", "p50_us", "p99_us", "max_us"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(stats[key].is_number());
    EXPECT_GT(stats[key].get<double>(), 0.0);
  }
  EXPECT_LE(stats["p50_us"].get<double>(), stats["p99_us"].get<double>());
  EXPECT_LE(stats["p99_us"].get<double>(), stats["max_us"].get<double>());
  EXPECT_EQ(stats["load_frames"], 1) << "Main's load, reported apart";
  EXPECT_GT(stats["load_max_us"].get<double>(), stats["p99_us"].get<double>());
  EXPECT_GT(stats["interval_mean_us"].get<double>(), 0.0);
  EXPECT_EQ(r.out, "") << "standard output stays the trace's";

  RunResult quiet = RunGame({"--headless", "--save-dir", save.string(), "--frames", "10"});
  EXPECT_EQ(quiet.err.find("mean_us"), std::string::npos) << "only with --stats";
}

}  // namespace
}  // namespace e2e
