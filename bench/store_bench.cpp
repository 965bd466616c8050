// The level end as the player meets it, headless on the shipped content: a scripted win of the first
// level, from the first press to half a second after the cleared panel.
//   worst_frame_us        the slowest frame of a run, the median over the runs (worst_frame_max_us: of all)
//   finish_frame_us       the frame in which the player reaches the finish (the win and its reward saved)
//   panel_frame_us        the frame that shows the cleared panel (the coin total saved again)
//   fsyncs_per_level_end  disk flushes from the finish until the saves are on disk, counted at the fsync
//                         call, whichever thread makes it
#include <benchmark/benchmark.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "bench_host.h"
#include "flow/game_controller.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"

namespace {

std::atomic<long> g_fsyncs{0};

}  // namespace

// Every flush of the process passes here, the writer thread's included.
extern "C" int fsync(int fd) {
  g_fsyncs.fetch_add(1, std::memory_order_relaxed);
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kTapEvery = 36;  // 0.6 s between presses of the three-block button: the first lane's win
constexpr const char* kFirstRun = R"({"coins": 0, "level": 0})";

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Every state from the finish on: the finish itself enters LEVEL_COMPLETE (or the bonus run) some frames
// before the panel shows.
bool Ended(game::GAME_STATE s) {
  using S = game::GAME_STATE;
  return s == S::LEVEL_BONUS || s == S::LEVEL_COMPLETE || s == S::LEVEL_COMPLETE_CHECK ||
         s == S::LEVEL_COMPLETE_PANEL;
}

struct LevelEnd {
  double worstFrame = 0;
  double finishFrame = 0;
  double panelFrame = 0;
  long fsyncs = 0;
};

// Starts as the game does, from the start-up scene (with the analytics bridge, which queues the win
// too); returns the button to press once Main runs.
platform::Vec2 StartMain(BenchHost& b) {
  b.host().scene().RequestLoad("Startup");
  while (!game::GameController::instance()) b.Frame();
  b.Frame();
  // A headless level lasts milliseconds: let the start's own flushes land before the count begins.
  b.host().store().Flush();
  b.host().analytics().Flush();
  return b.ScreenPointOf("JumpButton3");
}

LevelEnd PlayToThePanel(BenchHost& b, platform::Vec2 button) {
  LevelEnd r;
  long fsyncsAtFinish = 0;
  int afterPanel = -1;
  for (int frame = 0; afterPanel < 30 && frame < 3000; ++frame) {
    const game::GAME_STATE before = game::GameController::instance()->gameState;
    const long fsyncsBefore = g_fsyncs.load();
    const Clock::time_point start = Clock::now();
    b.Frame(frame % kTapEvery == 0, button);
    const double took = Micros(Clock::now() - start);
    r.worstFrame = std::max(r.worstFrame, took);
    const game::GAME_STATE after = game::GameController::instance()->gameState;
    if (!Ended(before) && Ended(after)) {
      r.finishFrame = took;
      fsyncsAtFinish = fsyncsBefore;
    }
    if (before != after && after == game::GAME_STATE::LEVEL_COMPLETE_PANEL) r.panelFrame = took;
    if (after == game::GAME_STATE::LEVEL_COMPLETE_PANEL) ++afterPanel;
  }
  b.host().store().Flush();  // the saves still on their way to the disk count too
  b.host().analytics().Flush();
  r.fsyncs = g_fsyncs.load() - fsyncsAtFinish;
  return r;
}

// The middle value: one run preempted by another process on a busy machine does not make the figure.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

void BM_LevelEnd_ScriptedWin(benchmark::State& state) {
  // One level first, outside the figures: what the process does only once (first touches of code and
  // data) is not the level end's cost.
  {
    BenchHost b(kFirstRun);
    PlayToThePanel(b, StartMain(b));
  }
  std::vector<double> worst, finish, panel;
  long fsyncs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BenchHost b(kFirstRun);
    const platform::Vec2 button = StartMain(b);
    state.ResumeTiming();
    LevelEnd r = PlayToThePanel(b, button);
    worst.push_back(r.worstFrame);
    finish.push_back(r.finishFrame);
    panel.push_back(r.panelFrame);
    fsyncs += r.fsyncs;
  }
  state.counters["worst_frame_us"] = Median(worst);
  state.counters["worst_frame_max_us"] = *std::max_element(worst.begin(), worst.end());
  state.counters["finish_frame_us"] = Median(finish);
  state.counters["panel_frame_us"] = Median(panel);
  state.counters["fsyncs_per_level_end"] = static_cast<double>(fsyncs) / static_cast<double>(worst.size());
}
BENCHMARK(BM_LevelEnd_ScriptedWin)->Unit(benchmark::kMillisecond)->Iterations(21);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
