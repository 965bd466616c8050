/*
 * Checks the frame statistics through the JSON they report, covering plain figures, load frames, a
 * full buffer and the begin and end timing.
 */
#include "app/frame_stats.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace app {
namespace {

TEST(FrameStatsTest, ReportsCountMeanNearestRankPercentilesAndMax) {
  FrameStats stats(1000);
  // 1..100 µs in a shuffled order: the percentiles must not depend on arrival order.
  for (int i = 0; i < 100; ++i) stats.Add((i * 37) % 100 + 1);
  // 37 and 100 share no factor, so each value from 1 to 100 occurs once and the mean is 5050 /
  // 100. Nearest rank picks the 50th and 99th sorted values, with no interpolation to 50.5.
  EXPECT_EQ(stats.Json(),
            R"({"frames": 100, "mean_us": 50.50, "p50_us": 50.00, "p99_us": 99.00, "max_us": 100.00, )"
            R"("load_frames": 0, "load_max_us": 0.00, "interval_mean_us": 0.00, "interval_max_us": 0.00})");
  // Without frames the report must hold zeros.
  EXPECT_EQ(FrameStats(10).Json(),
            R"({"frames": 0, "mean_us": 0.00, "p50_us": 0.00, "p99_us": 0.00, "max_us": 0.00, )"
            R"("load_frames": 0, "load_max_us": 0.00, "interval_mean_us": 0.00, "interval_max_us": 0.00})");
}

TEST(FrameStatsTest, FramesThatLoadASceneAreReportedApart) {
  FrameStats stats(100);
  stats.Add(9000, true);  // the scene load: not the frames' mean, percentiles or max
  for (int i = 0; i < 10; ++i) stats.Add(10 + i);
  stats.Add(3000, true);
  stats.AddInterval(16000);
  stats.AddInterval(18000);
  nlohmann::json j = nlohmann::json::parse(stats.Json());
  EXPECT_EQ(j["frames"], 12) << "every frame";
  // The ten ordinary frames of 10 to 19 µs sum to 145; by nearest rank their p99 is the tenth
  // value, 19.
  EXPECT_EQ(j["mean_us"], 14.5);
  EXPECT_EQ(j["max_us"], 19.0);
  EXPECT_EQ(j["p99_us"], 19.0);
  EXPECT_EQ(j["load_frames"], 2);
  EXPECT_EQ(j["load_max_us"], 9000.0);
  EXPECT_EQ(j["interval_mean_us"], 17000.0);
  EXPECT_EQ(j["interval_max_us"], 18000.0);
}

TEST(FrameStatsTest, PastItsBufferKeepsExactTotalsAndAFairSample) {
  FrameStats stats(100);
  // 100 frames of 10 µs, then 9,900 of 20 µs: a buffer that stopped at the first 100 would say 10.
  for (int i = 0; i < 10000; ++i) stats.Add(i < 100 ? 10 : 20);
  stats.Add(5000);
  nlohmann::json j = nlohmann::json::parse(stats.Json());
  EXPECT_EQ(j["frames"], 10001);
  // The single slow frame must show in the maximum whether or not the sample holds it.
  EXPECT_EQ(j["max_us"], 5000.0);
  EXPECT_NEAR(j["mean_us"].get<double>(), (100 * 10 + 9900 * 20 + 5000) / 10001.0, 0.01);
  // Only 1% of the frames took 10 µs, so the median of a fair sample is 20.
  EXPECT_EQ(j["p50_us"], 20.0);
}

TEST(FrameStatsTest, TimesTheWorkBetweenBeginAndEnd) {
  FrameStats stats(4);
  stats.BeginFrame();
  stats.EndFrame(true);
  stats.BeginFrame();
  stats.EndFrame();
  stats.BeginFrame();
  stats.EndFrame();
  nlohmann::json j = nlohmann::json::parse(stats.Json());
  EXPECT_EQ(j["frames"], 3);
  EXPECT_EQ(j["load_frames"], 1);
  // The empty frames may measure as zero, but the time between them may not.
  EXPECT_GE(j["max_us"].get<double>(), 0.0);
  EXPECT_GT(j["interval_mean_us"].get<double>(), 0.0);
}

}  // namespace
}  // namespace app
