#include "app/runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/frame_stats.h"
#include "app/frontend.h"
#include "app/register_all.h"
#include "app/replay_session.h"
#include "app/screen_point.h"
#include "common/resource_cache.h"
#include "platform/content/content.h"
#include "platform/content/state_dump.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/host.h"
#include "platform/services/application.h"
#include "platform/store/settings_store.h"

namespace app {
namespace {

class TraceFile {
 public:
  explicit TraceFile(const std::string& name) : name_(name == "-" ? "standard output" : name) {
    if (name.empty()) return;
    file_ = name == "-" ? stdout : std::fopen(name.c_str(), "w");
    if (!file_) throw std::runtime_error("cannot write the trace to " + name);
    platform::Trace::Open(file_);
  }
  ~TraceFile() { Close(); }
  /// Throws when anything written could not reach the file (a full disk, /dev/full).
  void Finish() {
    if (!Close())
      throw std::runtime_error("cannot write the trace to " + name_ + ": " + std::strerror(errno));
  }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

 private:
  bool Close() {
    if (!file_) return true;
    platform::Trace::Open(nullptr);
    bool failed = std::ferror(file_) != 0;
    failed |= (file_ == stdout ? std::fflush(file_) : std::fclose(file_)) != 0;
    file_ = nullptr;
    return !failed;
  }

  std::FILE* file_ = nullptr;
  std::string name_;
};

uint64_t SeedFor(const Options& o) {
  if (o.seed) return *o.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

void WriteDump(platform::Host& host, const std::filesystem::path& file) {
  std::ofstream out(file);
  if (!out) throw std::runtime_error("cannot write the state dump to " + file.string());
  out << platform::DumpScene(host.scene(), host.time().frame).dump(2) << "\n";
  out.close();
  if (!out) throw std::runtime_error("cannot write the state dump to " + file.string());
}

void WriteScreenshot(const platform::Window& window, const std::filesystem::path& file) {
  if (file.empty()) return;
  if (!window.WriteScreenshot(file))
    throw std::runtime_error("cannot write the screenshot to " + file.string());
}

}  // namespace

constexpr float kScriptedFrameTime = 1.0f / 60.0f;

int Run(const Options& o, const char* argv0) {
  RegisterAllTypes();
  const std::filesystem::path assetsDir = ResolveAssetsDir(o, argv0);
  ReplaySession session(o, assetsDir, ResolveSaveDir(o));
  const uint64_t seed = session.Seed(SeedFor(o));
  platform::Rng().Seed(seed);
  platform::Content content(assetsDir);
  Orvela::ResourceCache::InstallContentLoader(content);
  std::optional<platform::ScriptedInput> script;
  if (!o.inputFile.empty()) script.emplace(platform::InputScript::Load(o.inputFile));
  TraceFile trace(o.traceFile);

  Frontend frontend = MakeFrontend(o, session.saveDir(), &content, assetsDir);
  // A second copy of the game on this save directory writes nothing there.
  if (frontend.parts.store->lockedOut()) session.StopSaving();
  frontend.parts.ghosts = session.ghosts();
  platform::Window& window = *frontend.window;
  platform::Host host(std::move(frontend.parts));
  bool loadedScene = false;
  host.scene().onLoaded = [&loadedScene](const std::string& name) {
    loadedScene = true;
    if (platform::Trace::On()) platform::Trace::Emit("scene_loaded", {{"scene", name}});
  };
  if (script) script->SetObjectResolver([&host](std::string_view name) { return ScreenPointOf(host, name); });

  const std::string& scene = session.Scene(o.scene);
  // A replay lays out in the recorded view, whatever the size of the window that shows it.
  host.set_viewSize(session.ViewSize(host.viewSize()));
  session.Start(host, seed, scene);
  host.scene().LoadNow(scene);
  const int64_t frames =
      session.Frames(o.frames >= 0 ? o.frames : o.headless ? kHeadlessDefaultFrames : INT64_MAX);
  FrameStats stats(o.stats ? static_cast<size_t>(std::min<int64_t>(frames, FrameStats::kMaxSamples)) : 0);
  platform::PointerState windowPointer;
  for (int64_t i = 0; i < frames && !host.app().QuitRequested(); ++i) {
    stats.BeginFrame();
    loadedScene = false;
    host.pointer().BeginFrame();
    const platform::PointerState begun = host.pointer();
    float dt = 0;
    if (session.replaying()) {
      // The window is only shown: its input stays out of the recorded run.
      windowPointer.BeginFrame();
      if (!window.PollEvents(windowPointer)) break;
      window.FrameTime();
      session.NextReplayed(host, dt);
    } else {
      if (!window.PollEvents(host.pointer())) break;
      host.set_viewSize(window.ViewSize());
      if (script) script->Apply(host.time().time, host.pointer());
      // A script's times are game time: it advances a fixed 1/60 s a frame in a window too, so a scripted
      // windowed run does the same on a busy machine as on an idle one.
      const float measured = window.FrameTime();
      dt = !o.frameTimes.empty() ? o.frameTimes[static_cast<size_t>(i) % o.frameTimes.size()]
           : script              ? kScriptedFrameTime
                                 : platform::QuantizeStep(measured);
      session.Note(dt, begun, host);
    }
    host.RunFrame(dt);
    stats.EndFrame(loadedScene);
    if (i + 1 == frames) WriteScreenshot(window, o.screenshotFile);
    window.Present();
  }
  host.Quit();
  trace.Finish();
  if (!o.dumpStateFile.empty()) WriteDump(host, o.dumpStateFile);
  session.Finish();
  if (o.stats) std::fprintf(stderr, "%s\n", stats.Json().c_str());
  return 0;
}

}  // namespace app
