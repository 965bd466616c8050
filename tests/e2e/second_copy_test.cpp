// Two real games on one save directory. The one that starts second must never write: if it did, its
// values, older than what the first saves meanwhile (or the reverse), would roll the progress back.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "e2e_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

int SavedLevel(const fs::path& save) {
  if (!fs::exists(save / "settings.json")) return 0;
  return ReadJson(save / "settings.json").value("level", 0);
}

// Game B opens the directory and is held still; game A, started second, wins levels and quits; then B
// goes on and wins one. What A won must never be on disk, so B's save is no step back.
TEST(SecondCopy, AGameStartedSecondNeverWritesSoNothingRollsBack) {
  const fs::path assets = EasyAssets("second");
  const fs::path work = FreshDir("second");
  const fs::path save = work / "save";
  WriteFile(work / "win.input", WinningScript(30));
  auto run = [&](const std::string& frames, const std::string& trace) {
    return std::vector<std::string>{"--headless", "--save-dir", save.string(), "--frames", frames, "--seed", "5",
                                    "--assets", assets.string(), "--input", (work / "win.input").string(),
                                    "--trace", trace};
  };

  GameProcess b(run("900", (work / "b.trace").string()), work / "b.err");
  // Held still as soon as its first scene is loaded: its store is open by then.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (ReadFile(work / "b.trace").find("scene_loaded") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(b.Signal(SIGSTOP));

  GameProcess a(run("1800", (work / "a.trace").string()), work / "a.err");
  EXPECT_EQ(a.Wait(), 0) << ReadFile(work / "a.err");
  const int afterA = SavedLevel(save);
  std::error_code ec;
  EXPECT_TRUE(!fs::exists(save / "ghosts") || fs::is_empty(save / "ghosts", ec))
      << "the second game kept the ghosts of its wins";
  const std::string aErr = ReadFile(work / "a.err");
  EXPECT_NE(aErr.find("progress is not saved while another copy runs"), std::string::npos) << aErr;
  EXPECT_NE(ReadFile(work / "a.trace").find("\"text\":\"PROGRESS IS NOT SAVED WHILE ANOTHER COPY RUNS\""),
            std::string::npos)
      << "the player is told on screen too";

  ASSERT_TRUE(b.Signal(SIGCONT));
  EXPECT_EQ(b.Wait(), 0) << ReadFile(work / "b.err");
  const int afterB = SavedLevel(save);
  EXPECT_EQ(afterA, 0) << "the second game wrote its wins";
  EXPECT_GE(afterB, afterA) << "the saved level went back from " << afterA << " to " << afterB;
  EXPECT_GE(afterB, 1) << "the first game's win is saved: " << ReadFile(work / "b.err");
  const std::string bErr = ReadFile(work / "b.err");
  EXPECT_EQ(bErr.find("not saved"), std::string::npos) << bErr;
  EXPECT_EQ(bErr.find("settings.json"), std::string::npos) << bErr;
}

}  // namespace
}  // namespace e2e
