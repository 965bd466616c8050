// Per-frame figures of the wall-run course, headless:
//   Frame/WallRun     one frame of the WallRun scene with four runners on the course
//   Frame/CourseLevel one frame of level 3: the race, its instanced props and the runners beside it
// allocs_per_frame counts heap allocations per frame once the run is under way.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "bench_host.h"

namespace bench {
namespace {

constexpr int kWarmFrames = 120;
constexpr int kRunFrames = 900;  // the course takes about 15 s; then it starts again

void Load(BenchHost& b, const char* scene) {
  b.host().scene().RequestLoad(scene);
  b.Frame();
  b.Frame();
  b.Frame(true, {360, 640});  // the first press starts the level
  b.Frame();
}

void RunFrames(benchmark::State& state, const char* settings, const char* scene) {
  BenchHost b(settings);
  Load(b, scene);
  int64_t frame = 0, frames = 0;
  size_t allocations = 0;
  for (auto _ : state) {
    if (frame == kRunFrames) {
      state.PauseTiming();
      Load(b, scene);
      frame = 0;
      state.ResumeTiming();
    }
    const size_t before = HeapAllocations();
    b.Frame();
    if (frame > kWarmFrames) {
      allocations += HeapAllocations() - before;
      ++frames;
    }
    ++frame;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}

void BM_Frame_WallRun(benchmark::State& state) { RunFrames(state, "{}", "WallRun"); }
BENCHMARK(BM_Frame_WallRun)->Unit(benchmark::kMicrosecond);

void BM_Frame_CourseLevel(benchmark::State& state) { RunFrames(state, R"({"level": 2})", "Main"); }
BENCHMARK(BM_Frame_CourseLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
