#pragma once
// The game's window: an OpenGL 3.3 core context, portrait by default, resizable and high-DPI aware.
// The view the game sees keeps the drawable's shape scaled to fit the reference size (720x1280), so
// widgets laid out for a phone keep their proportions at any window size. F11 toggles fullscreen,
// Escape quits, and while the window has lost focus the loop waits and no frame time passes.

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "sdl_gl/sdl_input.h"
#include "platform/input/window.h"

namespace backends {

/// No window could be opened (no display, no OpenGL 3.3); the message says why.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlWindow final : public platform::Window {
 public:
  static constexpr platform::Vec2 kReferenceSize = {720, 1280};
  static constexpr float kMaxFrameTime = 0.1f;
  /// Frames are held to at most this rate (the game's target) when the swap does not hold them.
  static constexpr int kPacedFrameRate = 60;

  /// Opens a window of this size in points; throws WindowUnavailable.
  explicit SdlWindow(platform::Vec2 size);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool PollEvents(platform::PointerState& pointer) override;
  void Present() override;
  platform::Vec2 Size() const override { return drawable_; }
  platform::Vec2 ViewSize() const override { return view_; }
  float FrameTime() override;
  bool WriteScreenshot(const std::filesystem::path& file) const override;

  /// Whether the driver took a swap interval (adaptive or plain vsync).
  bool vsync() const { return vsync_; }
  /// Off: frames run as fast as they can (benchmarks).
  void SetPacing(bool on) { pacing_ = on; }
  /// After a pause (lost focus, a hidden browser tab): the time away is not frame time, and a press
  /// held across it is let go.
  void Resume(platform::PointerState& pointer);

 private:
  struct Handles;
  void UpdateSizes();
  void WaitForFocus(platform::PointerState& pointer, bool& quit);
  void ToggleFullscreen();

  std::unique_ptr<Handles> sdl_;
  SdlInput input_;
  platform::Vec2 drawable_;
  platform::Vec2 view_;
  unsigned long long lastCounter_ = 0;
  unsigned long long lastPresent_ = 0;
  bool vsync_ = false;
  bool fullscreen_ = false;
  bool pacing_ = true;
};

}  // namespace backends
