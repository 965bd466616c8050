// The windowed game at 720x1280, drawn by OpenGL (run it under Xvfb with Mesa's llvmpipe for the
// software figures), one benchmark iteration per frame: input, the frame's work, drawing and the swap,
// with frame pacing off. Counters, per frame in steady state:
//   fps                frames per second of wall time
//   draw_calls         OpenGL draw calls
//   mesh_triangles     triangles of the meshes drawn (quads and text left out)
//   allocs_per_frame   heap allocations (malloc level) of the whole process once the race has warmed
//                      up: the OpenGL driver's, on its own threads too, count as well as ours
//   thread_allocs_per_frame  those on the game's thread: ours, and the driver's inside the GL calls
//   peak_rss_mb        the process's peak resident memory
// The warm-up of each race is left out of the figures and the time.
// Run: xvfb-run -a -s "-screen 0 800x1400x24" build/default/bench/hoprace_window_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "alloc_counter.h"
#include "app/frontend.h"
#include "app/headless_parts.h"
#include "app/register_all.h"
#include "app/screen_point.h"
#include "app/windowed_devices.h"
#include "sdl_gl/gl_renderer.h"
#include "sdl_gl/sdl_window.h"
#include "flow/game_controller.h"
#include "platform/content/content.h"
#include "platform/core/random.h"
#include "platform/store/settings_store.h"

namespace bench {
namespace {

constexpr int kTapEvery = 40;  // frames between presses of the one-block button
constexpr int kWarmUp = 2 * kTapEvery;

double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

class WindowedGame {
 public:
  WindowedGame()
      : saveDir_(std::filesystem::temp_directory_path() / ("hoprace-wbench-" + std::to_string(getpid()))),
        content_(HOPRACE_SOURCE_ASSETS) {
    app::RegisterAllTypes();
    platform::Rng().Seed(99);
    std::filesystem::remove_all(saveDir_);
    std::filesystem::create_directories(saveDir_);
    std::ofstream(saveDir_ / "settings.json") << R"({"level": 0})";
    // The devices linked in, not the module the game opens: the same code, without a module search.
    app::WindowedDevices d = app::OpenWindowedDevices(app::Options{}.viewSize, HOPRACE_SOURCE_ASSETS);
    window_ = std::move(d.window);
    static_cast<backends::SdlWindow&>(*window_).SetPacing(false);
    platform::HostParts parts = app::MakeHeadlessParts(saveDir_, &content_, window_->ViewSize());
    parts.renderer = std::move(d.renderer);
    parts.audio = std::move(d.audio);
    host_ = std::make_unique<platform::Host>(std::move(parts));
    Load();
  }
  ~WindowedGame() {
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }

  void Load() {
    host_->store().SetInt("level", 0);
    host_->scene().RequestLoad("Main");
    Frame(false);
    Frame(false);
    button_ = app::ScreenPointOf(*host_, "JumpButton1").value_or(platform::Vec2{120, 200});
  }
  void Frame(bool press) {
    platform::PointerState& p = host_->pointer();
    p.BeginFrame();
    window_->PollEvents(p);
    if (press) {
      p.down = p.held = true;
      p.position = button_;
    }
    host_->RunFrame(1.0f / 60.0f);
    window_->Present();
  }
  const backends::GlRenderer& renderer() const {
    return static_cast<const backends::GlRenderer&>(host_->renderer());
  }

 private:
  std::filesystem::path saveDir_;
  platform::Content content_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::Host> host_;
  platform::Vec2 button_;
};

// The race from its start to past the warm-up, outside the figures: a benchmark's first run is a
// single iteration, which must already be a warmed-up racing frame.
void StartRace(WindowedGame& game, int64_t& frame) {
  game.Load();
  for (frame = 0; frame <= kWarmUp; ++frame) game.Frame(frame % kTapEvery == 0);
}

void BM_Window_Race(benchmark::State& state) {
  std::unique_ptr<WindowedGame> game;
  try {
    game = std::make_unique<WindowedGame>();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  auto playing = [] { return game::GameController::instance()->gameState == game::GAME_STATE::LEVEL_PLAYING; };
  int64_t frame = 0, counted = 0, draws = 0, triangles = 0;
  size_t allocations = 0, threadAllocations = 0;
  StartRace(*game, frame);
  for (auto _ : state) {
    if (!playing()) {
      state.PauseTiming();  // the race is over: the same level again
      StartRace(*game, frame);
      state.ResumeTiming();
    }
    const size_t before = HeapAllocations(), threadBefore = HeapAllocationsOnThisThread();
    game->Frame(frame % kTapEvery == 0);
    if (playing()) {  // the finish frame writes the store: once a level, not a frame's cost
      allocations += HeapAllocations() - before;
      threadAllocations += HeapAllocationsOnThisThread() - threadBefore;
      draws += game->renderer().drawCalls();
      triangles += game->renderer().meshTriangles();
      ++counted;
    }
    ++frame;
  }
  if (counted == 0) {
    state.SkipWithError("the race never got past its warm-up");
    return;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = static_cast<double>(draws) / counted;
  state.counters["mesh_triangles"] = static_cast<double>(triangles) / counted;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / counted;
  state.counters["thread_allocs_per_frame"] = static_cast<double>(threadAllocations) / counted;
  state.counters["peak_rss_mb"] = PeakRssMb();
}
// CPU time of the game's thread alone, then of the whole process (llvmpipe rasterises on its own threads).
BENCHMARK(BM_Window_Race)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
BENCHMARK(BM_Window_Race)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
