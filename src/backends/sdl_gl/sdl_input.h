#pragma once
// Turns SDL's touch and mouse events into one pointer. SDL also sends mouse events for every touch
// (marked as coming from the touch device); those are dropped, so a tap is one press whether it came
// from a finger or a mouse. The first finger down drives the primary pointer until it lifts; every
// finger is also in the touch list. Positions are view pixels from the bottom-left.

#include <array>

#include "platform/core/math.h"

namespace platform {
struct PointerState;
}

namespace backends {

/// What the window has to act on after a poll, besides the pointer.
struct WindowSignals {
  bool quit = false;
  bool focusLost = false;
  bool focusGained = false;
  bool toggleFullscreen = false;
  bool resized = false;
};

class SdlInput {
 public:
  /// Sets how window coordinates (SDL's points, y down) map onto the view (pixels, y up).
  void SetMapping(platform::Vec2 windowPoints, platform::Vec2 viewSize);
  /// Reads every pending SDL event into the pointer (already begun for this frame).
  WindowSignals Poll(platform::PointerState& pointer);

 private:
  enum class MouseKind { Down, Up, Move };
  /// A mouse event; fromTouch when SDL made it up from a finger.
  void Mouse(platform::PointerState& p, MouseKind kind, bool fromTouch, bool left, float x, float y);
  platform::Vec2 FromWindow(float x, float y) const;
  platform::Vec2 FromFinger(float x, float y) const;
  void Press(platform::PointerState& p, platform::Vec2 at);
  void MoveTo(platform::PointerState& p, platform::Vec2 at);
  void MoveBy(platform::PointerState& p, float xrel, float yrel);
  void Release(platform::PointerState& p, platform::Vec2 at);
  void FingerDown(platform::PointerState& p, long long finger, platform::Vec2 at);
  void FingerMove(platform::PointerState& p, long long finger, platform::Vec2 at);
  void FingerUp(platform::PointerState& p, long long finger, platform::Vec2 at);

  struct PendingUp {
    long long finger = 0;  // -1: the mouse
    platform::Vec2 at;
  };
  void ReleaseLater(long long finger, platform::Vec2 at);
  void ApplyPending(platform::PointerState& p);

  std::array<PendingUp, 11> pending_{};
  int pendingCount_ = 0;
  platform::Vec2 window_ = {720, 1280};
  platform::Vec2 view_ = {720, 1280};
  long long primaryFinger_ = -1;  // -1: the mouse drives the primary pointer
};

}  // namespace backends
