/*
 * Checks which command lines ParseOptions accepts, what it stores for them, and what it prints
 * when it refuses one. The tests go through Parse, which builds an argv, runs the parser and hands
 * back its exit code together with the captured standard error. An accepted line gives nullopt and
 * a refused one gives 2.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// ParseOptions on "hoprace ARGS..."; the error text lands in `err`.
std::optional<int> Parse(std::vector<std::string> args, Options& out, std::string& err) {
  // Has to come before the pointers are collected: an insert afterwards could move the strings and
  // leave argv dangling. The by-value copy keeps the characters writable and alive until Parse
  // returns.
  args.insert(args.begin(), "hoprace");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  // GoogleTest allows one stderr capture at a time, so this must be paired with GetCapturedStderr
  // before Parse can run again.
  testing::internal::CaptureStderr();
  std::optional<int> code = ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
  err = testing::internal::GetCapturedStderr();
  return code;
}

TEST(OptionsTest, SeedAndFramesTakeWholeNumbersWithinTheirRange) {
  Options o;
  std::string err;
  EXPECT_EQ(Parse({"--seed", "18446744073709551615", "--frames", "1000000000"}, o, err), std::nullopt) << err;
  EXPECT_EQ(o.seed, UINT64_MAX);
  EXPECT_EQ(o.frames, 1'000'000'000);
  // Parsing into the same Options overwrites the earlier values. Zero is a real seed, distinct
  // from the empty optional that means none was given.
  EXPECT_EQ(Parse({"--seed", "0", "--frames", "0"}, o, err), std::nullopt) << err;
  EXPECT_EQ(o.seed, 0u);
  EXPECT_EQ(o.frames, 0);
}

TEST(OptionsTest, OutOfRangeOrNonDecimalNumbersAreABadCommandLine) {
  // Each case appends the rejected text in quotes and a newline, and the whole output is compared,
  // so an extra line would fail too.
  const char* kSeed = "hoprace: --seed: expected a whole number from 0 to 18446744073709551615, got ";
  const char* kFrames = "hoprace: --frames: expected a whole number from 0 to 1000000000, got ";
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--seed", "-1"}, kSeed + std::string("\"-1\"\n")},
      {{"--seed", "18446744073709551616"}, kSeed + std::string("\"18446744073709551616\"\n")},
      {{"--seed", "1e23"}, kSeed + std::string("\"1e23\"\n")},
      {{"--seed", "0x10"}, kSeed + std::string("\"0x10\"\n")},
      {{"--seed", " 5"}, kSeed + std::string("\" 5\"\n")},
      {{"--frames", "99999999999999999999"}, kFrames + std::string("\"99999999999999999999\"\n")},
      {{"--frames", "1000000001"}, kFrames + std::string("\"1000000001\"\n")},
      {{"--frames", "-1"}, kFrames + std::string("\"-1\"\n")},
      {{"--frames", "+5"}, kFrames + std::string("\"+5\"\n")},
      {{"--frames", ""}, kFrames + std::string("\"\"\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    // A fresh Options per case, so the checks below show that a refused number leaves the seed
    // empty and frames at -1.
    Options o;
    std::string err;
    EXPECT_EQ(Parse(c.args, o, err), 2);
    EXPECT_EQ(err, c.message);
    EXPECT_EQ(o.seed, std::nullopt);
    EXPECT_EQ(o.frames, -1);
  }
}

TEST(OptionsTest, StatsIsOffUnlessAsked) {
  Options o;
  std::string err;
  ASSERT_EQ(Parse({"--headless"}, o, err), std::nullopt);
  EXPECT_FALSE(o.stats);
  ASSERT_EQ(Parse({"--stats"}, o, err), std::nullopt);
  EXPECT_TRUE(o.stats);
}

// A screenshot captures a frame of a window: it needs one, and the frame to capture.
TEST(OptionsTest, AScreenshotNeedsAWindowAndAFrameCount) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> code;
  };
  // The second case lacks the frame count, the third has no window, and the last shows that
  // --frames and --size do not need a screenshot.
  const Case cases[] = {{{"--screenshot", "a.png", "--frames", "5"}, std::nullopt},
                        {{"--screenshot", "a.png"}, 2},
                        {{"--screenshot", "a.png", "--frames", "5", "--headless"}, 2},
                        {{"--frames", "5", "--size", "360x640"}, std::nullopt}};
  for (const Case& c : cases) {
    Options o;
    std::string err;
    // Three cases start with the same option, so the argument count (4, 2 or 5) tells them apart
    // in a failure.
    EXPECT_EQ(Parse(c.args, o, err), c.code) << c.args[0] << " " << c.args.size();
  }
  Options o;
  std::string err;
  ASSERT_EQ(Parse({"--size", "360x640"}, o, err), std::nullopt);
  EXPECT_EQ(o.viewSize, (platform::Vec2{360, 640}));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(OptionsTest, PlayLevelTakesTwoWholeNumbersAndALinkBringsItsOwnRun) {
  Options o;
  std::string err;
  // 2147483647 is INT32_MAX, the largest counter accepted; the table below tries one more and
  // expects a refusal.
  EXPECT_EQ(Parse({"--play-level", "12.2147483647"}, o, err), std::nullopt) << err;
  ASSERT_TRUE(o.playLevel);
  EXPECT_EQ(o.playLevel->first, 12);
  EXPECT_EQ(o.playLevel->second, INT32_MAX);
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--play-level", "3"}, "--play-level: expected ASSET.COUNTER"},
      {{"--play-level", "3.-1"}, "--play-level: expected ASSET.COUNTER"},
      {{"--play-level", "3.2147483648"}, "--play-level: expected ASSET.COUNTER"},
      {{"--play-level", "a.b"}, "--play-level: expected ASSET.COUNTER"},
      {{"--open-link", "AAAA", "--seed", "3"}, "--open-link takes its seed"},
      {{"--open-link", "AAAA", "--play-level", "1.1"}, "--open-link takes its seed"},
      {{"--open-link", "AAAA", "--scene", "Main"}, "--open-link takes its seed"},
  };
  for (const auto& c : cases) {
    Options bad;
    EXPECT_EQ(Parse(c.args, bad, err), 2) << c.args[1];
    EXPECT_NE(err.find(c.says), std::string::npos) << c.args[1] << ": " << err;
  }
}

}  // namespace
}  // namespace app
