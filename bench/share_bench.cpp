// Making and opening a shared race's link, once at the cleared panel and once at a link's start:
//   BM_ShareLinkText/S   packs and writes the link of a race of S seconds, with a ghost of as long
//   BM_OpenShareLink/S   reads it back (unpacks, decodes every frame, checks)
// A measured step a frame (uneven, as a window gives them) and a press every 0.6 s; the ghost's track
// is placements a frame, as GhostRunner keeps them.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/replay/frame_codec.h"
#include "platform/replay/ghost_track.h"
#include "platform/replay/share_link.h"

namespace {

platform::Recording Race(int seconds) {
  platform::Recording r;
  r.gameVersion = "0.1.0";
  r.contentHash = 0x1234;
  r.scene = "Startup";
  r.viewSize = {720, 1280};
  r.start.scene = "Main";
  r.start.frame = 600;
  r.start.rng = {1, 2, 3, 4};
  r.store = {{"level", 4}, {"coins", 300}, {"failedLevel", -1}, {"sound", 1}};
  const int frames = seconds * 60;
  platform::FrameEncoder e(r.viewSize, 1 << 20);
  platform::PointerState idle, press;
  press.down = press.held = true;
  press.position = {600, 200};
  platform::GhostTrack ghost;
  for (int i = 0; i < frames; ++i) {
    const float dt = platform::QuantizeStep(1.0f / 60 + 0.0012f * std::sin(i * 0.7f));
    e.Add(dt, idle, i % 36 == 0 ? press : idle, r.viewSize);
    const float z = i * 0.05f;
    ghost.samples.push_back({i / 60.0, {0, 0.5f + 0.3f * std::fabs(std::sin(i * 0.09f)), z}, platform::Quat::Identity()});
  }
  ghost.finishTime = frames / 60.0;
  r.frames = e.frames();
  r.frameBytes = e.bytes();
  r.ghosts = {{4, ghost.Encode()}};
  return r;
}

void BM_ShareLinkText(benchmark::State& state) {
  const platform::Recording race = Race(static_cast<int>(state.range(0)));
  size_t chars = 0;
  for (auto _ : state) {
    const std::string text = platform::ShareLinkText(race);
    chars = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["link_chars"] = static_cast<double>(chars);
  state.counters["recording_bytes"] = static_cast<double>(race.Encode().size());
}
BENCHMARK(BM_ShareLinkText)->Arg(10)->Arg(60)->Arg(180)->Unit(benchmark::kMillisecond);

void BM_OpenShareLink(benchmark::State& state) {
  const std::string text = platform::ShareLinkText(Race(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(platform::OpenShareLink(text, "0.1.0", 0x1234).frames);
}
BENCHMARK(BM_OpenShareLink)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
