/*
 * Steps a headless game for the benchmarks, one fixed frame at a time, over save files of its own.
 * Construction prepares the save directory and then builds the host on it; destruction takes both
 * down in reverse. The directory is named by process id alone, so hosts in one process must follow
 * one another, not overlap. LaneAssets builds altered asset trees to pass as the content root.
 */
#include "bench_host.h"

#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/headless_parts.h"
#include "app/register_all.h"
#include "app/screen_point.h"
#include "platform/core/random.h"
#include "platform/store/settings_store.h"

namespace bench {

namespace fs = std::filesystem;

BenchHost::BenchHost(const char* settingsJson) : BenchHost(HOPRACE_SOURCE_ASSETS, settingsJson) {}

namespace {
// Save data in memory where the system has it: the level end's flushed writes would otherwise put the
// disk's latency into the frame figures.
fs::path SaveRoot() {
  std::error_code ec;
  return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}
}  // namespace

// The fixed seed makes runs repeatable. The temporary stream closes at the end of its statement,
// so the settings are on file before the host is made.
BenchHost::BenchHost(const fs::path& assets, const char* settingsJson)
    : saveDir_(SaveRoot() / ("hoprace-bench-" + std::to_string(getpid()))), content_(assets) {
  app::RegisterAllTypes();
  platform::Rng().Seed(99);
  fs::remove_all(saveDir_);
  fs::create_directories(saveDir_);
  std::ofstream(saveDir_ / "settings.json") << settingsJson;
  host_ = std::make_unique<platform::Host>(app::MakeHeadlessParts(saveDir_, &content_));
}

BenchHost::~BenchHost() {
  // The host goes before its directory and before content_, to which it was given a pointer.
  host_.reset();
  std::error_code ec;
  fs::remove_all(saveDir_, ec);
}

void BenchHost::Frame(bool press, platform::Vec2 at) {
  platform::PointerState& p = host_->pointer();
  p.BeginFrame();
  if (press) {
    p.down = p.held = true;
    p.position = at;
  }
  host_->RunFrame(1.0f / 60.0f);
}

platform::Vec2 BenchHost::ScreenPointOf(const char* name) {
  return app::ScreenPointOf(*host_, name).value_or(platform::Vec2{});
}

namespace {

struct TempDir {
  fs::path path;
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// The shipped first lane's block spacing and look, repeated; the finish moves to the last block.
nlohmann::json LongLane(nlohmann::json level, int blocks) {
  nlohmann::json& lane = level["template"]["children"][0]["children"];
  nlohmann::json last = lane.back();
  nlohmann::json plain = lane.front();
  // Needs at least two blocks in the source lane. With z at 0 and 2, for example, block 15 lands
  // at 30.
  const double spacing = lane[1]["position"][2].get<double>() - lane[0]["position"][2].get<double>();
  nlohmann::json out = nlohmann::json::array();
  for (int i = 0; i < blocks; ++i) {
    nlohmann::json b = i + 1 == blocks ? last : plain;
    b["name"] = "Block" + std::string(i < 10 ? "0" : "") + std::to_string(i);
    b["position"] = {0, 0, spacing * i};
    out.push_back(std::move(b));
  }
  lane = std::move(out);
  return level;
}

}  // namespace

const fs::path& LaneAssets(int blocks) {
  static std::map<int, TempDir> made;
  auto it = made.find(blocks);
  if (it != made.end()) return it->second.path;
  // Filled in place: a temporary TempDir would delete the directory when destroyed. Map references
  // stay valid as other sizes are added.
  TempDir& dir = made[blocks];
  dir.path = fs::temp_directory_path() /
             ("hoprace-bench-lane-" + std::to_string(getpid()) + "-" + std::to_string(blocks));
  fs::remove_all(dir.path);
  fs::copy(HOPRACE_SOURCE_ASSETS, dir.path, fs::copy_options::recursive);
  const fs::path level = dir.path / "templates" / "level01.json";
  nlohmann::json parsed = nlohmann::json::parse(std::ifstream(level));
  std::ofstream(level) << LongLane(std::move(parsed), blocks).dump();
  return dir.path;
}

}  // namespace bench
