#pragma once
// The command line of hoprace: the engine's options, not game configuration.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace app {

struct Options {
  bool headless = false;
  int64_t frames = -1;  // -1: headless default, or until the window closes
  std::optional<uint64_t> seed;
  std::filesystem::path saveDir;
  std::filesystem::path inputFile;
  std::string traceFile;  // "-" is standard output
  std::filesystem::path dumpStateFile;
  std::string scene = "Startup";
  std::filesystem::path assetsDir;
  platform::Vec2 viewSize = {720, 1280};
  std::filesystem::path screenshotFile;
  bool stats = false;
  std::filesystem::path recordFile;
  std::filesystem::path replayFile;
  /// Each race the run clears, as its own recording and link text (race-N.hrec, race-N.link).
  std::filesystem::path raceDir;
  /// The text of a shared race's link (after "#race="), or @FILE holding it.
  std::string openLink;
  /// Play this level (asset index, counter) first, and again after a loss: a shared race's level, in
  /// the player's game.
  std::optional<std::pair<int32_t, int32_t>> playLevel;
  /// Steps that stand in for the measured (or scripted) frame times, in turn: tests of uneven frames.
  std::vector<float> frameTimes;
};

inline constexpr int64_t kHeadlessDefaultFrames = 3600;
/// A window clamps its measured frames to this.
inline constexpr float kMaxFrameTimeOption = 0.1f;
/// About 193 days of headless frames; a larger count is a typo, not a run.
inline constexpr uint64_t kMaxFrames = 1'000'000'000;

/// Parses argv. Returns the exit code to stop with (0 after --help/--version, 2 on a bad command
/// line), or nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

/// The save directory: the option, else $XDG_DATA_HOME/hoprace, else ~/.local/share/hoprace.
std::filesystem::path ResolveSaveDir(const Options& o);
/// The content root: the option, else assets/ beside the program, else the source tree's.
std::filesystem::path ResolveAssetsDir(const Options& o, const char* argv0);

}  // namespace app
