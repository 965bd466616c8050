// A press is handled in the frame's per-frame step; what it sees of the racer depends on which steps ran
// before it in that frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e_support.h"

namespace e2e {
namespace {

constexpr double kFrame = 1.0 / 60;

RunResult Scripted(const std::string& name, const std::string& script, int frames,
              const std::filesystem::path& assets = HOPRACE_ASSETS) {
  auto save = FreshDir(name);
  WriteFile(save / "run.input", script);
  return RunGame({"--headless", "--save-dir", save.string(), "--frames", std::to_string(frames), "--seed",
                  "3", "--assets", assets.string(), "--input", (save / "run.input").string(), "--trace",
                  "-"});
}

std::string TapAt(const std::string& object, double t) {
  char line[96];
  std::snprintf(line, sizeof line, "%.4f tap-object %s\n", t, object.c_str());
  return line;
}

std::vector<nlohmann::json> PlayerEvents(const RunResult& r, const std::string& name) {
  std::vector<nlohmann::json> out;
  for (auto& e : r.Events(name))
    if (e["racer"] == "player") out.push_back(e);
  return out;
}

// A script event is applied in the first frame that starts at or after its time, and the trace stamps
// a frame with its end: one frame back, and a little more.
double InFrameOf(const nlohmann::json& event) { return event["t"].get<double>() - kFrame - 0.002; }

TEST(FrameOrder, APressInTheFrameARacerLandsJumpsInThatFrame) {
  std::string first = TapAt("JumpButton1", 1.0);
  RunResult once = Scripted("land-once", first, 140);
  auto lands = PlayerEvents(once, "land");
  ASSERT_FALSE(lands.empty()) << once.err;
  const nlohmann::json& land = lands.front();

  RunResult same = Scripted("land-same", first + TapAt("JumpButton2", InFrameOf(land)), 140);
  auto jumps = PlayerEvents(same, "jump");
  ASSERT_GE(jumps.size(), 2u) << same.err;
  EXPECT_EQ(jumps[1]["frame"], land["frame"]);
  EXPECT_EQ(jumps[1]["from"], 1);
  EXPECT_EQ(jumps[1]["to"], 3);

  // One frame earlier the racer is still in the air: the press is spent on nothing.
  RunResult early = Scripted("land-early", first + TapAt("JumpButton2", InFrameOf(land) - kFrame), 140);
  EXPECT_EQ(PlayerEvents(early, "jump").size(), 1u);
}

// The return after a death is a timed routine, which resumes after the per-frame step: a press in the
// frame the racer reappears was made before the player could see it back, and does nothing; the next
// frame's press jumps.
TEST(FrameOrder, APressInTheFrameARacerReappearsDoesNothingTheNextFramesJumps) {
  auto assets = CopyOfAssets("frame-order");
  auto lane = ReadJson(assets / "templates/level01.json");
  for (auto& block : lane["template"]["children"][0]["children"])
    if (block["name"] == "Block02") block["overrides"][":Block"]["blockType"] = "Bomb";
  WriteFile(assets / "templates/level01.json", lane.dump());
  std::string first = TapAt("JumpButton2", 1.0);
  RunResult died = Scripted("respawn-once", first, 300, assets);
  auto respawns = PlayerEvents(died, "respawn");
  ASSERT_EQ(respawns.size(), 1u) << died.err;
  const nlohmann::json& back = respawns.front();
  EXPECT_EQ(back["block"], 0);

  RunResult same = Scripted("respawn-same", first + TapAt("JumpButton1", InFrameOf(back)), 300, assets);
  EXPECT_EQ(PlayerEvents(same, "jump").size(), 1u) << "only the jump onto the bomb";

  RunResult next = Scripted("respawn-next", first + TapAt("JumpButton1", InFrameOf(back) + kFrame), 300, assets);
  auto jumps = PlayerEvents(next, "jump");
  ASSERT_EQ(jumps.size(), 2u);
  EXPECT_EQ(jumps[1]["frame"].get<int>(), back["frame"].get<int>() + 1);
  EXPECT_EQ(jumps[1]["from"], 0);
}

}  // namespace
}  // namespace e2e
