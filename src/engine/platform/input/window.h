#pragma once
// Where frames are shown and pointer input comes from. The window backend fills the pointer state
// from its events; a run without a window has a headless one that shows nothing and reads nothing.

#include <cstdint>
#include <filesystem>

#include "platform/core/math.h"

namespace platform {

struct PointerState;

class Window {
 public:
  virtual ~Window() = default;
  /// Reads the events that arrived since the last call into this frame's pointer state (already
  /// cleared by the caller). Returns false when the window was asked to close.
  virtual bool PollEvents(PointerState& pointer) = 0;
  /// Shows the frame just drawn.
  virtual void Present() = 0;
  /// The drawable size in pixels.
  virtual Vec2 Size() const = 0;
  /// Seconds since the previous call, measured; a headless window reports the fixed frame instead.
  virtual float FrameTime() = 0;
  /// The view the game lays out and hit-tests in: the drawable size unless the window scales it.
  virtual Vec2 ViewSize() const { return Size(); }
  /// Writes the frame just drawn (before Present) as a PNG; false when there is nothing to capture.
  virtual bool WriteScreenshot(const std::filesystem::path&) const { return false; }
};

}  // namespace platform
