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
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/host.h"
#include "platform/services/analytics_client.h"
#include "platform/services/application.h"
#include "platform/store/settings_store.h"
#ifdef __EMSCRIPTEN__
#include "sdl_gl/sdl_window.h"
#include "web/browser_page.h"
#endif

namespace app {
namespace {

// Owns the run's trace stream; with an empty name it does nothing. Finish throws when closing
// fails, while the destructor drops the result, as it may run while another exception unwinds.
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
    // Trace lets go of the stream before it is closed, so that no later event is written to a dead
    // FILE.
    platform::Trace::Open(nullptr);
    bool failed = std::ferror(file_) != 0;
    failed |= (file_ == stdout ? std::fflush(file_) : std::fclose(file_)) != 0;
    // Makes the destructor's Close after Finish do nothing, so the file is not closed twice.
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
  // Closing flushes the buffer, so a late write error, such as a full disk, shows in the test
  // below.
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

// Everything a run holds, so that the frames can be driven by a loop here or by the browser's.
class Session {
 public:
  Session(const Options& o, const std::filesystem::path& assetsDir)
      : o_(o),
        replay_(o, assetsDir, ResolveSaveDir(o)),
        seed_(replay_.Seed(SeedFor(o))),
        content_(assetsDir),
        script_(LoadScript(o.inputFile)),
        trace_(o.traceFile),
        frontend_(MakeFrontend(o, replay_.saveDir(), &content_, assetsDir)),
        window_(*frontend_.window),
        host_(PartsWithGhosts(frontend_, replay_)),
        frames_(replay_.Frames(o.frames >= 0 ? o.frames
                               : o.headless  ? kHeadlessDefaultFrames
                                             : INT64_MAX)),
        stats_(o.stats ? static_cast<size_t>(std::min<int64_t>(frames_, FrameStats::kMaxSamples)) : 0) {
    host_.scene().onLoaded = [this](const std::string& name) {
      loadedScene_ = true;
      replay_.SceneLoaded(host_, name);
      if (platform::Trace::On()) platform::Trace::Emit("scene_loaded", {{"scene", name}});
    };
    if (script_)
      script_->SetObjectResolver([this](std::string_view name) { return ScreenPointOf(host_, name); });
    const std::string& scene = replay_.Scene(o.scene);
    // A replay lays out in the recorded view, whatever the size of the window that shows it.
    host_.set_viewSize(replay_.ViewSize(host_.viewSize()));
    replay_.Start(host_, seed_, scene);
    if (o.playLevel) host_.app().SetLaunchLevel({o.playLevel->first, o.playLevel->second});
    ReportLink();
    host_.scene().LoadNow(scene);
  }

  /// One frame; false once the run is over (the frame count reached, the window closed, a quit).
  bool Step() {
    if (frame_ >= frames_ || host_.app().QuitRequested()) return false;
    stats_.BeginFrame();
    loadedScene_ = false;
    host_.pointer().BeginFrame();
    const platform::PointerState begun = host_.pointer();
    float dt = 0;
    if (replay_.replaying()) {
      // The window is only shown: its input stays out of the recorded run.
      windowPointer_.BeginFrame();
      if (!window_.PollEvents(windowPointer_)) return false;
      window_.FrameTime();
      if (!replay_.NextReplayed(host_, dt)) return false;
    } else {
      if (!window_.PollEvents(host_.pointer())) return false;
      host_.set_viewSize(window_.ViewSize());
      if (script_) script_->Apply(host_.time().time, host_.pointer());
      // A script's times are game time: it advances a fixed 1/60 s a frame in a window too, so a scripted
      // windowed run does the same on a busy machine as on an idle one.
      const float measured = window_.FrameTime();
      dt = !o_.frameTimes.empty() ? o_.frameTimes[static_cast<size_t>(frame_) % o_.frameTimes.size()]
           : script_              ? kScriptedFrameTime
                                  : platform::QuantizeStep(measured);
      replay_.Note(dt, begun, host_);
    }
    host_.RunFrame(dt);
    stats_.EndFrame(loadedScene_);
    if (++frame_ == frames_) WriteScreenshot(window_, o_.screenshotFile);
    window_.Present();
    return true;
  }

  /// After the last frame: the quit, the trace, the state dump, the recording and the figures.
  int Finish() {
    host_.Quit();
    trace_.Finish();
    if (!o_.dumpStateFile.empty()) WriteDump(host_, o_.dumpStateFile);
    replay_.Finish();
    if (o_.stats) std::fprintf(stderr, "%s\n", stats_.Json().c_str());
    return 0;
  }

  platform::Host& host() { return host_; }
  platform::Window& window() { return window_; }

 private:
  static std::optional<platform::ScriptedInput> LoadScript(const std::filesystem::path& file) {
    if (file.empty()) return std::nullopt;
    return platform::ScriptedInput(platform::InputScript::Load(file));
  }
  static platform::HostParts PartsWithGhosts(Frontend& frontend, ReplaySession& replay) {
    // A second copy of the game on this save directory writes nothing there.
    if (frontend.parts.store->lockedOut()) replay.StopSaving();
    frontend.parts.ghosts = replay.ghosts();
    frontend.parts.races = &replay;
    return std::move(frontend.parts);
  }
  // A link that cannot be played is said, and the game goes on as usual; one that can offers its level.
  void ReportLink() {
    if (!replay_.linkProblem().empty()) platform::Warning(LinkProblemNotice(replay_.linkProblem()));
#ifdef __EMSCRIPTEN__
    if (!replay_.linkProblem().empty()) backends::ShowNotice(LinkProblemNotice(replay_.linkProblem()));
    if (!o_.openLink.empty())
      if (const platform::RecordedStart* race = replay_.replayedRace())
        backends::OfferPlayLevel(race->levelAsset, race->levelCounter);
    if (!replay_.replaying()) replay_.set_linkSink([](const std::string& text) { backends::ShowShareLink(text); });
#endif
  }

  Options o_;
  ReplaySession replay_;
  uint64_t seed_;
  bool rngSeeded_ = (platform::Rng().Seed(seed_), true);  // before the content: loading may draw from it
  platform::Content content_;
  bool contentLoaderInstalled_ = (Orvela::ResourceCache::InstallContentLoader(content_), true);
  std::optional<platform::ScriptedInput> script_;
  TraceFile trace_;
  Frontend frontend_;
  platform::Window& window_;
  platform::Host host_;
  int64_t frames_;
  int64_t frame_ = 0;
  FrameStats stats_;
  platform::PointerState windowPointer_;
  bool loadedScene_ = false;  // a scene load ran in this frame: its time is kept apart
};

#ifdef __EMSCRIPTEN__
// The browser calls the frames after main has returned, so the session lives on past Run; it stays
// after the last frame too, leaving that frame on the page.
int RunInBrowser(std::unique_ptr<Session> owned, bool headless) {
  Session* session = owned.release();
  auto* sdl = dynamic_cast<backends::SdlWindow*>(&session->window());
  backends::OnTabVisibility([session, sdl](bool hidden) {
    if (!hidden && sdl) sdl->Resume(session->host().pointer());
  });
  auto frame = [session, writes = 0L, syncs = 0L]() mutable {
    try {
      if (!session->Step()) return false;
    } catch (const std::exception& e) {
      backends::ShowFatalError(e.what());
      return false;
    }
    // The store and the queue wrote into memory during the frame; the page copies them out.
    const long nowWrites = session->host().store().status().writes;
    const long nowSyncs = session->host().analytics().syncs();
    if (nowWrites != writes || nowSyncs != syncs) backends::PersistSaves();
    writes = nowWrites;
    syncs = nowSyncs;
    return true;
  };
  backends::RunBrowserLoop(
      std::move(frame),
      [session] {
        try {
          session->Finish();
        } catch (const std::exception& e) {
          backends::ShowFatalError(e.what());
        }
      },
      headless);
  return 0;
}
#endif

int Run(const Options& o, const char* argv0) {
  RegisterAllTypes();
  const std::filesystem::path assetsDir = ResolveAssetsDir(o, argv0);
#ifdef __EMSCRIPTEN__
  try {
    return RunInBrowser(std::make_unique<Session>(o, assetsDir), o.headless);
  } catch (const std::exception& e) {
    backends::ShowFatalError(e.what());  // on the page, not only on the console
    throw;
  }
#else
  Session session(o, assetsDir);
  while (session.Step()) {
  }
  return session.Finish();
#endif
}

}  // namespace app
