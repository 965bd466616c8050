// Per-frame figures of the Main scene, headless. Every frame benchmark reports allocs_per_frame, heap
// allocations per frame counted at the malloc level (Bullet's included), over its steady frames, and
// thread_allocs_per_frame, the game thread's alone.
//   SceneLoad/*       from the load request to the end of the first frame of the new scene
//   Frame/Idle        one frame at the level start
//   Frame/Race        one frame with both racers jumping on the shipped first lane (16 blocks)
//   Frame/AfterFinish one frame after the player's finish: both racers rest in the finish volumes and
//                     the level-cleared panel is up
//   Frame/Lane/N      racing frames on a lane of N plain blocks (each racer has a lane of its own)
//   Frame/RaceLong    racing frames only, on a lane of 1,000 blocks, the three jump buttons in turn
//   Frame/Level15     racing frames of level 15 (kill blocks, wall-runners beside the lane)
//   Query/*           one ray cast down onto the lane, one sphere cast from the camera onto a button
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "alloc_counter.h"
#include "bench_host.h"
#include "flow/game_controller.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/store/settings_store.h"

namespace bench {
namespace {

// The first lane has no kill blocks: the race is jumps and landings only, the steady state that must not
// touch the heap. (A death copies its burst template, which allocates; that is not per frame.)
constexpr const char* kRaceLevel = R"({"level": 0})";
constexpr int kTapEvery = 40;       // frames between presses of the one-block button: the player never idles
constexpr int kSettleFrames = 600;  // after the finish: the rival arrives, the panel and confetti settle
constexpr int kLongLane = 1000;     // blocks: no racer reaches the finish in callgrind's 1,500 frames

void LoadMain(BenchHost& b) {
  b.host().scene().RequestLoad("Main");
  b.Frame();  // the load happens at the end of this frame
  b.Frame();  // the new scene's first frame
}

// HOPRACE_BENCH_ITERATIONS fixes the frame count of the frame benchmarks, so that two runs under
// callgrind differ by a known number of frames (bench/callgrind_frames.sh).
void Frames(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond);
  if (const char* n = std::getenv("HOPRACE_BENCH_ITERATIONS")) b->Iterations(std::atoll(n));
}

bool Playing() { return game::GameController::instance()->gameState == game::GAME_STATE::LEVEL_PLAYING; }

// Heap allocations over the frames that count: the whole process's, and the game thread's alone (the
// workers that hash the content, read a level ahead and free documents allocate beside the frames).
class AllocationMeter {
 public:
  void Begin() {
    before_ = HeapAllocations();
    threadBefore_ = HeapAllocationsOnThisThread();
  }
  void End(bool counts) {
    if (!counts) return;
    allocations_ += HeapAllocations() - before_;
    threadAllocations_ += HeapAllocationsOnThisThread() - threadBefore_;
    ++frames_;
  }
  void Report(benchmark::State& state) const {
    const auto per = [&](size_t n) { return frames_ ? static_cast<double>(n) / frames_ : 0; };
    state.counters["allocs_per_frame"] = per(allocations_);
    state.counters["thread_allocs_per_frame"] = per(threadAllocations_);
  }

 private:
  size_t before_ = 0, allocations_ = 0, threadBefore_ = 0, threadAllocations_ = 0;
  int64_t frames_ = 0;
};

void BM_SceneLoad_First(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BenchHost b;  // fresh content: the files are read and parsed
    state.ResumeTiming();
    LoadMain(b);
  }
}
BENCHMARK(BM_SceneLoad_First)->Unit(benchmark::kMillisecond);

// HOPRACE_BENCH_ITERATIONS fixes the count here too: two counts under callgrind give one reload's
// instructions.
void Loads(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond);
  if (const char* n = std::getenv("HOPRACE_BENCH_ITERATIONS")) b->Iterations(std::atoll(n));
}

// The reload of a level change on the given level (its template built by the first load, as the frames
// of the level before have it built by the time the level starts).
void Reload(benchmark::State& state, const char* settings) {
  BenchHost b(settings);
  LoadMain(b);
  const size_t before = HeapAllocations();
  for (auto _ : state) LoadMain(b);  // parsed once; a reload only copies
  // Also shows that the counter sees allocations at all.
  state.counters["allocs_per_load"] =
      static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}
void BM_SceneLoad_Reload(benchmark::State& state) { Reload(state, "{}"); }
BENCHMARK(BM_SceneLoad_Reload)->Apply(Loads);
// The largest shipped level.
void BM_SceneLoad_Reload15(benchmark::State& state) { Reload(state, R"({"level": 14})"); }
BENCHMARK(BM_SceneLoad_Reload15)->Apply(Loads);

// Frames without input, every one of them counted.
void StillFrames(benchmark::State& state, BenchHost& b) {
  AllocationMeter meter;
  for (auto _ : state) {
    meter.Begin();
    b.Frame();
    meter.End(true);
  }
  meter.Report(state);
}

void BM_Frame_Idle(benchmark::State& state) {
  BenchHost b;
  LoadMain(b);
  for (int i = 0; i < 10; ++i) b.Frame();
  StillFrames(state, b);
}
BENCHMARK(BM_Frame_Idle)->Apply(Frames);

// Racing frames: a press every kTapEvery frames, of the buttons given in turn; a race that ends is run
// again from `level`, outside the figures.
void Race(benchmark::State& state, BenchHost& b, int level = 0,
          std::initializer_list<const char*> buttons = {"JumpButton1"}) {
  LoadMain(b);
  std::vector<platform::Vec2> at;
  for (const char* name : buttons) at.push_back(b.ScreenPointOf(name));
  int64_t frame = 0, presses = 0, restarts = 0;
  AllocationMeter meter;
  for (auto _ : state) {
    if (!Playing() && frame > 0) {
      state.PauseTiming();
      CALLGRIND_TOGGLE_COLLECT;  // nor in the instruction counts (no-op outside callgrind)
      b.host().store().SetInt("level", level);
      LoadMain(b);
      frame = 0;
      ++restarts;
      CALLGRIND_TOGGLE_COLLECT;
      state.ResumeTiming();
    }
    meter.Begin();
    const bool press = frame % kTapEvery == 0;
    b.Frame(press, at[presses % at.size()]);
    presses += press;
    // Past the start, when pools and buffers have warmed up, and not the finish frame (the level end
    // writes the store: once per level, not per frame).
    meter.End(frame > 2 * kTapEvery && Playing());
    ++frame;
  }
  meter.Report(state);
  state.counters["restarts"] = static_cast<double>(restarts);
}

void BM_Frame_Race(benchmark::State& state) {
  BenchHost b(kRaceLevel);
  Race(state, b);
}
BENCHMARK(BM_Frame_Race)->Apply(Frames);

void BM_Frame_Lane(benchmark::State& state) {
  BenchHost b(LaneAssets(static_cast<int>(state.range(0))), kRaceLevel);
  Race(state, b);
}
BENCHMARK(BM_Frame_Lane)->Arg(16)->Arg(64)->Arg(160)->Apply(Frames);

// Racing frames only, as a race runs: a lane longer than either racer gets along in the frames
// measured (no finish, no panel), the player pressing the one-, two- and three-block buttons in turn.
// Under callgrind's fixed frame counts `restarts` must read 0.
void BM_Frame_RaceLong(benchmark::State& state) {
  BenchHost b(LaneAssets(kLongLane), kRaceLevel);
  Race(state, b, 0, {"JumpButton1", "JumpButton2", "JumpButton3"});
}
BENCHMARK(BM_Frame_RaceLong)->Apply(Frames);

// Racing frames of the last shipped level: kill blocks, and wall-runners beside the lane.
void BM_Frame_Level15(benchmark::State& state) {
  BenchHost b(R"({"level": 14})");
  Race(state, b, 14, {"JumpButton1", "JumpButton2", "JumpButton1", "JumpButton3"});
}
BENCHMARK(BM_Frame_Level15)->Apply(Frames);

void BM_Frame_AfterFinish(benchmark::State& state) {
  BenchHost b(kRaceLevel);
  LoadMain(b);
  platform::Vec2 button = b.ScreenPointOf("JumpButton3");
  for (int frame = 0; Playing() || frame == 0; ++frame) b.Frame(frame % kTapEvery == 0, button);
  for (int i = 0; i < kSettleFrames; ++i) b.Frame();
  StillFrames(state, b);
}
BENCHMARK(BM_Frame_AfterFinish)->Apply(Frames);

void BM_Query_Raycast(benchmark::State& state) {
  BenchHost b;
  LoadMain(b);
  auto mask = platform::LayerMask::Of("Block");
  platform::RayHit hit;
  for (auto _ : state) {
    bool found = b.host().physics().Raycast({0, 1.5f, 0}, {0, -1, 0}, platform::kInfinity, mask, &hit);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_Query_Raycast);

void BM_Query_SphereCast(benchmark::State& state) {
  BenchHost b;
  LoadMain(b);
  auto mask = platform::LayerMask::Of("Button");
  platform::Ray ray = platform::Camera::Main()->ScreenPointToRay(b.ScreenPointOf("JumpButton2"));
  platform::RayHit hit;
  for (auto _ : state) {
    bool found =
        b.host().physics().SphereCast(ray.origin, 0.1f, ray.direction, platform::kInfinity, mask, &hit);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_Query_SphereCast);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
