#pragma once
// Where frames are shown and pointer input comes from. The window backend fills the pointer state
// from its events; a run without a window has a headless one that shows nothing and reads nothing.

#include <cstdint>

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
};

}  // namespace platform
