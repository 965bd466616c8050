#include "sdl_gl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/pointer_state.h"
#include "sdl_gl/gl_api.h"
#include "sdl_gl/png_codec.h"
#ifdef __EMSCRIPTEN__
#include "web/browser_page.h"
#endif

namespace backends {

struct SdlWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

void RequestContext(int samples) {
#ifdef __EMSCRIPTEN__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);  // WebGL 2
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

SDL_Window* OpenWindow(platform::Vec2 size, bool multisample) {
  const Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // Edges stay smooth with multisampling; a driver without it still gets a window.
  for (int samples : {4, 0}) {
    if (samples > 0 && !multisample) continue;
    RequestContext(samples);
    if (SDL_Window* window =
            SDL_CreateWindow("Hop Race", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags))
      return window;
  }
  return nullptr;
}

// A software rasteriser draws a multisampled frame three times slower: not worth it there.
bool IsSoftwareRenderer() {
#ifdef __EMSCRIPTEN__
  const std::string renderer = BrowserGpuName();
#else
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
#endif
  for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
    if (renderer.find(soft) != std::string::npos) return true;
  return false;
}

bool EnableVsync() {
#ifdef __EMSCRIPTEN__
  return true;  // the browser runs our frames on its display's refresh already
#endif
  if (SDL_GL_SetSwapInterval(-1) == 0) return true;  // adaptive: a late frame tears instead of waiting
  return SDL_GL_SetSwapInterval(1) == 0;
}

}  // namespace

SdlWindow::SdlWindow(platform::Vec2 size) : sdl_(std::make_unique<Handles>()) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw WindowUnavailable(SdlError("cannot open a window (no display?)"));
  // Without a display SDL falls back to drawing off screen: a game nobody can see. Only when asked for
  // by name (SDL_VIDEODRIVER) is that what the user wants.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
    throw WindowUnavailable(
        "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless");
  for (bool multisample : {true, false}) {
#ifdef __EMSCRIPTEN__
    // A canvas keeps the attributes of its first context: decide before creating it.
    if (multisample && IsSoftwareRenderer()) continue;
#endif
    sdl_->window = OpenWindow(size, multisample);
    if (!sdl_->window) throw WindowUnavailable(SdlError("cannot open a window"));
    sdl_->context = SDL_GL_CreateContext(sdl_->window);
    if (!sdl_->context) throw WindowUnavailable(SdlError("cannot create an OpenGL 3.3 context"));
    if (!multisample || !IsSoftwareRenderer()) break;
    SDL_GL_DeleteContext(sdl_->context);
    SDL_DestroyWindow(sdl_->window);
    sdl_->context = nullptr;
    sdl_->window = nullptr;
  }
  SDL_ShowWindow(sdl_->window);
  vsync_ = EnableVsync();
  UpdateSizes();
  lastCounter_ = lastPresent_ = SDL_GetPerformanceCounter();
}

SdlWindow::~SdlWindow() = default;

void SdlWindow::UpdateSizes() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(sdl_->window, &dw, &dh);
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  drawable_ = {static_cast<float>(std::max(dw, 1)), static_cast<float>(std::max(dh, 1))};
  const float scale = std::min(drawable_.x / kReferenceSize.x, drawable_.y / kReferenceSize.y);
  view_ = {drawable_.x / scale, drawable_.y / scale};
  input_.SetMapping({static_cast<float>(ww), static_cast<float>(wh)}, view_);
}

void SdlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(sdl_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateSizes();
}

void SdlWindow::WaitForFocus(platform::PointerState& pointer, bool& quit) {
  for (;;) {
    SDL_WaitEventTimeout(nullptr, 250);
    WindowSignals s = input_.Poll(pointer);
    if (s.resized) UpdateSizes();
    if (s.quit) quit = true;
    if (s.quit || s.focusGained) break;
  }
  Resume(pointer);
}

void SdlWindow::Resume(platform::PointerState& pointer) {
  // The pause is not game time; a press that was held across it is let go.
  pointer.held = false;
  lastCounter_ = SDL_GetPerformanceCounter();
}

bool SdlWindow::PollEvents(platform::PointerState& pointer) {
  WindowSignals s = input_.Poll(pointer);
  bool quit = s.quit;
  if (s.toggleFullscreen) ToggleFullscreen();
  if (s.resized) UpdateSizes();
#ifndef __EMSCRIPTEN__  // in a browser the page pauses the loop when the tab hides
  if (s.focusLost && !s.focusGained && !quit) WaitForFocus(pointer, quit);
#endif
  return !quit;
}

void SdlWindow::Present() {
  SDL_GL_SwapWindow(sdl_->window);
#ifdef __EMSCRIPTEN__
  return;  // the browser paces the frames, and a frame must never wait there
#endif
  // With vsync the swap has already waited out the frame. Without it (or on a virtual display) a
  // frame that came in early sleeps out the rest of its 1/60 s rather than spin the CPU.
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double used = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / frequency;
  const double left = 1.0 / kPacedFrameRate - used;
  if (pacing_ && left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
  lastPresent_ = SDL_GetPerformanceCounter();
}

float SdlWindow::FrameTime() {
  const Uint64 now = SDL_GetPerformanceCounter();
  const double seconds =
      static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter_ = now;
  return std::clamp(static_cast<float>(seconds), 0.0f, kMaxFrameTime);
}

bool SdlWindow::WriteScreenshot(const std::filesystem::path& file) const {
  const int w = static_cast<int>(drawable_.x), h = static_cast<int>(drawable_.y);
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the frame as shown, not its alpha
  return WritePngBottomUp(file, w, h, pixels.data());
}

}  // namespace backends
