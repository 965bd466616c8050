#include "web/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace backends {
namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<void()> done;
  std::function<void(bool)> visibility;
  bool running = false;
  bool drawn = false;
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

void RunFrame() {
  Loop& loop = TheLoop();
  const bool more = loop.frame();
  if (!loop.drawn) {
    loop.drawn = true;
    EM_ASM({
      if (Module.hopraceFirstFrame) Module.hopraceFirstFrame();
    });
  }
  if (more || !loop.running) return;
  emscripten_cancel_main_loop();
  loop.running = false;
  if (loop.done) loop.done();
  EM_ASM({
    if (Module.hopraceFinished) Module.hopraceFinished();
  });
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Loop& loop = TheLoop();
  if (!loop.running) return EM_FALSE;
  if (e->hidden) {
    emscripten_pause_main_loop();
    if (loop.visibility) loop.visibility(true);
  } else {
    if (loop.visibility) loop.visibility(false);
    emscripten_resume_main_loop();
  }
  return EM_FALSE;
}

// Asked of a canvas of its own: the game's canvas keeps the attributes of its first context.
EM_JS(char*, GpuNameFromPage, (), {
  const gl = document.createElement("canvas").getContext("webgl2");
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  const text = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
  const ext = gl && gl.getExtension("WEBGL_lose_context");
  if (ext) ext.loseContext();
  const bytes = lengthBytesUTF8(text) + 1;
  const out = _malloc(bytes);
  stringToUTF8(text, out, bytes);
  return out;
});

}  // namespace

void RunBrowserLoop(std::function<bool()> frame, std::function<void()> done, bool unpaced) {
  Loop& loop = TheLoop();
  loop.frame = std::move(frame);
  loop.done = std::move(done);
  loop.running = true;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
  EM_ASM({
    if (Module.hopraceStarted) Module.hopraceStarted();
  });
  // 0 frames a second: on the browser's animation frames. Not simulating an infinite loop lets main
  // return; the runtime stays up for the frames.
  emscripten_set_main_loop(RunFrame, 0, EM_FALSE);
  if (unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

void OnTabVisibility(std::function<void(bool hidden)> changed) { TheLoop().visibility = std::move(changed); }

void PersistSaves() {
  EM_ASM({
    if (Module.hopracePersist) Module.hopracePersist();
  });
}

std::string BrowserGpuName() {
  char* name = GpuNameFromPage();
  std::string result = name ? name : "";
  std::free(name);
  return result;
}

void ShowFatalError(const std::string& message) {
  Loop& loop = TheLoop();
  if (loop.running) emscripten_cancel_main_loop();
  loop.running = false;
  EM_ASM(
      {
        if (Module.hopraceFatal) Module.hopraceFatal(UTF8ToString($0));
      },
      message.c_str());
}

void ShowNotice(const std::string& message) {
  EM_ASM(
      {
        if (Module.hopraceNotice) Module.hopraceNotice(UTF8ToString($0));
      },
      message.c_str());
}

void ShowShareLink(const std::string& linkText) {
  EM_ASM(
      {
        if (Module.hopraceShareLink) Module.hopraceShareLink(UTF8ToString($0));
      },
      linkText.c_str());
}

void OfferPlayLevel(int levelAsset, int levelCounter) {
  EM_ASM(
      {
        if (Module.hopraceOfferPlayLevel) Module.hopraceOfferPlayLevel($0, $1);
      },
      levelAsset, levelCounter);
}

}  // namespace backends

// The save folder's lock (flock on the desktop) is the page's Web Lock here: another tab of the game
// that holds it makes this one's lock "held elsewhere", so this tab warns once and saves nothing, as a
// second game does on the desktop. The link step wraps flock (-Wl,--wrap=flock).
extern "C" int __real_flock(int fd, int operation);
extern "C" int __wrap_flock(int fd, int operation) {
  if (EM_ASM_INT({ return Module.hopraceSavesLockedElsewhere ? 1 : 0; })) {
    errno = EWOULDBLOCK;
    return -1;
  }
  return __real_flock(fd, operation);
}
