// Per-frame figures of the Main scene, headless:
//   SceneLoad/*       from the load request to the end of the first frame of the new scene
//   Frame/Idle        one frame at the level start
//   Frame/Race        one frame with both racers jumping (allocs_per_frame: heap allocations per frame)
//   Query/*           one ray cast down onto the lane, one sphere cast from the camera onto a button
#include <benchmark/benchmark.h>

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
constexpr int kTapEvery = 40;  // frames between presses of the one-block button: the player never idles

void LoadMain(BenchHost& b) {
  b.host().scene().RequestLoad("Main");
  b.Frame();  // the load happens at the end of this frame
  b.Frame();  // the new scene's first frame
}

void BM_SceneLoad_First(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BenchHost b;  // fresh content: the files are read and parsed
    state.ResumeTiming();
    LoadMain(b);
  }
}
BENCHMARK(BM_SceneLoad_First)->Unit(benchmark::kMillisecond);

void BM_SceneLoad_Reload(benchmark::State& state) {
  BenchHost b;
  LoadMain(b);
  for (auto _ : state) LoadMain(b);  // parsed once; a reload only copies
}
BENCHMARK(BM_SceneLoad_Reload)->Unit(benchmark::kMillisecond);

void BM_Frame_Idle(benchmark::State& state) {
  BenchHost b;
  LoadMain(b);
  for (auto _ : state) b.Frame();
}
BENCHMARK(BM_Frame_Idle)->Unit(benchmark::kMicrosecond);

void BM_Frame_Race(benchmark::State& state) {
  BenchHost b(kRaceLevel);
  LoadMain(b);
  platform::Vec2 button = b.ScreenPointOf("JumpButton1");
  int64_t frame = 0, frames = 0;
  size_t allocations = 0;
  for (auto _ : state) {
    auto* gc = game::GameController::instance();
    if (gc->gameState != game::GAME_STATE::LEVEL_PLAYING && frame > 0) {
      state.PauseTiming();  // the race is over: run the same level again, outside the figures
      b.host().store().SetInt("level", 0);
      LoadMain(b);
      frame = 0;
      state.ResumeTiming();
    }
    size_t before = HeapAllocations();
    b.Frame(frame % kTapEvery == 0, button);
    // Past the start, when pools and buffers have warmed up, and not the finish frame (the level end
    // writes the store: once per level, not per frame).
    if (frame > 2 * kTapEvery && gc->gameState == game::GAME_STATE::LEVEL_PLAYING) {
      allocations += HeapAllocations() - before;
      ++frames;
    }
    ++frame;
  }
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
}
BENCHMARK(BM_Frame_Race)->Unit(benchmark::kMicrosecond);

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
