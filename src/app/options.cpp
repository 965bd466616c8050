/*
 * Turns argv into Options and finds the save and content directories. CLI11 fills most fields
 * directly; counts, seed, level, size and frame times arrive as text and are parsed here, so that
 * a bad value gets a message of its own and exit code 2. Checks between options follow the parse,
 * and their order matters: the replay conflict check reads playLevel, which must be parsed by
 * then.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "platform/content/quoted.h"

namespace app {

namespace {

// Strictly decimal digits: no sign, exponent, hex or spaces, so "-1" or "1e23" is never bent into range.
std::optional<uint64_t> ParseWhole(const std::string& text, uint64_t max) {
  uint64_t value = 0;
  // from_chars stops at the first character that is no digit, so end must also reach the end of
  // the text: "12x" stops at the x and is refused. Empty text and values past 64 bits come back as
  // errors in ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// Leaves out untouched when the text is refused, after printing the accepted range.
bool ReadWhole(const std::string& option, const std::string& text, uint64_t max, uint64_t& out) {
  std::optional<uint64_t> value = ParseWhole(text, max);
  if (!value) {
    std::fprintf(stderr, "hoprace: %s: expected a whole number from 0 to %llu, got %s\n", option.c_str(),
                 static_cast<unsigned long long>(max), platform::Quoted(text).c_str());
    return false;
  }
  out = *value;
  return true;
}

// Reads items such as "0.016,0.033" into out, at most 4096 of them. On false, out may already hold
// the items before the bad one, so the caller must not use it.
bool ParseFrameTimes(const std::string& text, std::vector<float>& out) {
  size_t at = 0;
  // The <= gives a trailing comma one more round: for "0.02," at is 5, equal to the size, and the
  // empty item is refused.
  while (at <= text.size() && out.size() < 4096) {
    size_t comma = text.find(',', at);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(at, comma - at);
    float value = 0;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // Written as !(value > 0) so that "nan", which from_chars accepts, is refused too; "inf" fails
    // the upper bound.
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || !(value > 0) ||
        value > kMaxFrameTimeOption)
      return false;
    out.push_back(value);
    at = comma + 1;
  }
  // After the last item at is one past the size. If the loop stopped at 4096 items with text left
  // over, at is still within it and the list is refused.
  return at > text.size();
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App cli{"Hop Race: race a rival along two lanes of numbered blocks.", "hoprace"};
  cli.set_version_flag("--version", std::string(HOPRACE_VERSION));
  std::string size, frames, seed, frameTimes;
  cli.add_flag("--headless", out.headless,
               "no window and no audio device; simulated clock, 1/60 s per frame");
  auto* framesOption = cli.add_option("--frames", frames, "stop after N frames (headless default 3600)");
  auto* seedOption = cli.add_option("--seed", seed, "seed of the random generator (default: from the clock)");
  cli.add_option("--save-dir", out.saveDir, "where the save data lives");
  cli.add_option("--input", out.inputFile, "scripted pointer input")->check(CLI::ExistingFile);
  cli.add_option("--trace", out.traceFile, "JSON Lines trace of what happens (- for standard output)");
  cli.add_option("--dump-state", out.dumpStateFile, "at exit, JSON of the loaded scene");
  cli.add_option("--scene", out.scene, "first scene to load");
  cli.add_option("--assets", out.assetsDir, "content root")->check(CLI::ExistingDirectory);
  cli.add_option("--size", size, "view size in pixels, WxH (default 720x1280)");
  cli.add_option("--screenshot", out.screenshotFile, "windowed: write a PNG of the last frame at exit");
  cli.add_flag("--stats", out.stats,
               "at exit, frame count and frame times as one JSON line on standard error");
  cli.add_option("--record", out.recordFile, "write a recording of the run to FILE (windowed runs keep the "
                                            "last few in the save directory anyway)");
  cli.add_option("--replay", out.replayFile, "play a recording back, windowed or headless")
      ->check(CLI::ExistingFile);
  cli.add_option("--record-races", out.raceDir,
                 "write each race the run clears to DIR as race-N.hrec and its link text as race-N.link");
  cli.add_option("--open-link", out.openLink,
                 "play a shared race from its link's text (after #race=), or from @FILE; a link that cannot "
                 "be played is reported and the game starts as usual");
  std::string playLevel;
  cli.add_option("--play-level", playLevel,
                 "play level ASSET.COUNTER first, again after a loss (a shared race's level)");
  cli.add_option("--frame-times", frameTimes,
                 "comma-separated frame times in seconds used in turn instead of the measured ones (tests)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also throws for --help and --version; exit prints the fitting text and returns 0 for
    // those. Its various error codes all become 2.
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  uint64_t value = 0;
  // count() tells an option that was given from one left out, so --frames 0 and --seed 0 are real
  // values, while a missing --frames keeps its -1.
  if (framesOption->count()) {
    if (!ReadWhole("--frames", frames, kMaxFrames, value)) return 2;
    out.frames = static_cast<int64_t>(value);
  }
  if (seedOption->count()) {
    if (!ReadWhole("--seed", seed, UINT64_MAX, value)) return 2;
    out.seed = value;
  }
  if (!out.screenshotFile.empty() && (out.headless || out.frames < 0)) {
    std::fprintf(stderr, "hoprace: --screenshot needs a window and --frames N (the frame it captures)\n");
    return 2;
  }
  if (!out.openLink.empty() && !out.replayFile.empty()) {
    std::fprintf(stderr, "hoprace: --open-link and --replay each bring a recording; give one\n");
    return 2;
  }
  if (!playLevel.empty()) {
    const size_t dot = playLevel.find('.');
    // "12.3" gives asset 12 and counter 3. Without a dot substr takes the whole text, and the
    // missing counter refuses it. The INT32_MAX bound keeps the casts below lossless.
    std::optional<uint64_t> asset = ParseWhole(playLevel.substr(0, dot), INT32_MAX);
    std::optional<uint64_t> counter =
        dot == std::string::npos ? std::nullopt : ParseWhole(playLevel.substr(dot + 1), INT32_MAX);
    if (!asset || !counter) {
      std::fprintf(stderr, "hoprace: --play-level: expected ASSET.COUNTER, two whole numbers, got %s\n",
                   platform::Quoted(playLevel).c_str());
      return 2;
    }
    out.playLevel = std::pair{static_cast<int32_t>(*asset), static_cast<int32_t>(*counter)};
  }
  // The scene counts as given when it differs from the default, so --scene Startup passes here.
  if ((!out.replayFile.empty() || !out.openLink.empty()) &&
      (!out.inputFile.empty() || seedOption->count() || out.scene != "Startup" || !out.recordFile.empty() ||
       !frameTimes.empty() || out.playLevel)) {
    std::fprintf(stderr, "hoprace: %s takes its seed, scene, input and frame times from the recording\n",
                 out.replayFile.empty() ? "--open-link" : "--replay");
    return 2;
  }
  if (!frameTimes.empty() && !ParseFrameTimes(frameTimes, out.frameTimes)) {
    std::fprintf(stderr, "hoprace: --frame-times: expected seconds above 0 and at most %g, separated by commas\n",
                 double{kMaxFrameTimeOption});
    return 2;
  }
  if (!size.empty()) {
    std::smatch m;
    // At most five digits a side, so stoi cannot overflow; the pattern lets 0 through, hence the
    // separate tests.
    if (!std::regex_match(size, m, std::regex(R"((\d{1,5})x(\d{1,5}))")) || std::stoi(m[1]) == 0 ||
        std::stoi(m[2]) == 0) {
      std::fprintf(stderr, "hoprace: --size: expected WxH in pixels, such as 720x1280\n");
      return 2;
    }
    out.viewSize = {static_cast<float>(std::stoi(m[1])), static_cast<float>(std::stoi(m[2]))};
  }
  return std::nullopt;
}

std::filesystem::path ResolveSaveDir(const Options& o) {
  if (!o.saveDir.empty()) return o.saveDir;
  // A variable that is set but empty counts as unset, here and for HOME; with neither, the save
  // goes under the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "hoprace";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/hoprace";
  return std::filesystem::current_path() / "hoprace-save";
}

std::filesystem::path ResolveAssetsDir(const Options& o, const char* argv0) {
  if (!o.assetsDir.empty()) return o.assetsDir;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  // Where /proc is not available, argv[0] is taken relative to the working directory. A successful
  // call clears ec, which lets the search below go ahead.
  if (ec && argv0) exe = std::filesystem::absolute(argv0, ec);
  if (!ec) {
    std::filesystem::path beside = exe.parent_path() / "assets";
    // Looks for the scenes folder inside, so an unrelated directory named assets is passed over.
    if (std::filesystem::is_directory(beside / "scenes", ec)) return beside;
    std::filesystem::path installed = exe.parent_path().parent_path() / "share/hoprace/assets";
    if (std::filesystem::is_directory(installed / "scenes", ec)) return installed;
  }
  // A path fixed at build time, returned without checking that it exists.
  return HOPRACE_SOURCE_ASSETS;
}

}  // namespace app
