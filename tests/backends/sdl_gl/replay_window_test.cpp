// A race recorded in a real window under a virtual X server, at uneven frame times, replays to the same
// trace byte for byte: headless, again, and in a window. A windowed run keeps its recording in the save
// directory without being asked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/e2e_support.h"

namespace sdl_gl_test {
namespace {

namespace fs = std::filesystem;

// Starts the game under xvfb-run, records a race driven by the tap script, replays the recording
// and compares the captured output of the runs. SetUp prepares the environment and writes the
// script; Windowed and Headless turn a test's arguments into a full command line. The recording
// has to come first in a test, because the replays read the file it leaves behind.
constexpr const char* kTaps = R"(1.0 tap 360 200
1.6 tap 600 200
2.2 tap 600 200
2.8 tap 600 200
3.4 tap 600 200
4.0 tap 600 200
4.6 tap 600 200
)";

class ReplayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "no X server can be started: xvfb-run is not installed";
    // The game inherits this environment. Options already set are kept and the leak setting is
    // appended after a colon; the null check matters because building a std::string from a null
    // pointer is undefined.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    // The last argument 0 keeps an audio driver that the caller has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dir_ = e2e::FreshDir("replay-window");
    e2e::WriteFile(dir_ / "taps.input", kTaps);
  }
  e2e::RunResult Windowed(std::vector<std::string> args) {
    // xvfb-run takes its own options first, then the program, then the program's arguments, so all
    // of this goes in front of what the test passed.
    args.insert(args.begin(), {"-a", "-s", "-screen 0 800x1000x24", HOPRACE_GAME, "--size", "360x640"});
    return e2e::RunGame(args);
  }
  static e2e::RunResult Headless(std::vector<std::string> args) {
    // Both insertions go to the front, so the later one ends up first: -a, the game, --headless,
    // then the test's arguments.
    args.insert(args.begin(), "--headless");
    // RunGame starts xvfb-run; a headless replay needs no server but runs fine under one.
    args.insert(args.begin(), {"-a", HOPRACE_GAME});
    return e2e::RunGame(args);
  }
  fs::path dir_;
};

TEST_F(ReplayWindowTest, AnUnevenWindowedRaceReplaysToTheSameTraceHeadlessTwiceAndWindowed) {
  const e2e::RunResult recorded =
      Windowed({"--seed", "5", "--save-dir", (dir_ / "s").string(), "--input", (dir_ / "taps.input").string(),
                "--frame-times", "0.012,0.021,0.017,0.0093", "--frames", "420", "--trace", "-", "--record",
                (dir_ / "race.hrec").string(), "--screenshot", (dir_ / "recorded.png").string()});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
  const auto finish = recorded.Events("finish");
  // Without a finish event the taps did not carry the race to its end within the 420 frames, and
  // equal traces would prove less.
  ASSERT_FALSE(finish.empty()) << "the recording holds a whole race";
  const auto states = recorded.Events("game_state");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states[0]["frame"], 1);
  EXPECT_DOUBLE_EQ(states[0]["t"].get<double>(), 0.012) << "the first frame ran at the first of the steps";

  const std::string replay = (dir_ / "race.hrec").string();
  const e2e::RunResult once = Headless({"--replay", replay, "--trace", "-"});
  const e2e::RunResult twice = Headless({"--replay", replay, "--trace", "-"});
  const e2e::RunResult shown = Windowed({"--replay", replay, "--trace", "-", "--frames", "420", "--screenshot",
                                         (dir_ / "replayed.png").string()});
  for (const e2e::RunResult* r : {&once, &twice, &shown}) {
    EXPECT_EQ(r->exitCode, 0) << r->err;
    EXPECT_EQ(r->out, recorded.out);
  }
  const std::string frame = e2e::ReadFile(dir_ / "recorded.png");
  // Two empty reads would compare equal, so this check comes before the comparison. The comparison
  // itself is wrapped in EXPECT_TRUE to keep a mismatch from printing the image bytes.
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(frame == e2e::ReadFile(dir_ / "replayed.png")) << "the window shows the replay's last frame as it was";
}

TEST_F(ReplayWindowTest, AWindowedRunKeepsItsRecordingInTheSaveDirectory) {
  // No --record is passed here, so the file found below comes from the game's default.
  const e2e::RunResult run = Windowed({"--seed", "8", "--save-dir", (dir_ / "s").string(), "--input",
                                       (dir_ / "taps.input").string(), "--frames", "240", "--trace", "-"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(dir_ / "s/replays")) kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].filename().string().substr(0, 4), "run-");
  struct stat st {};
  // lstat describes the directory entry itself and does not follow a symbolic link; the mask drops
  // the file type bits and leaves the permissions.
  ASSERT_EQ(::lstat(kept[0].c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const e2e::RunResult replayed = Headless({"--replay", kept[0].string(), "--trace", "-"});
  EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
  EXPECT_EQ(replayed.out, run.out);
}

}  // namespace
}  // namespace sdl_gl_test
