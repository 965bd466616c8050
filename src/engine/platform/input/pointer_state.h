#pragma once
// This frame's pointer: the primary button (the mouse, or a scripted pointer) and up to ten touches.
// The backend or the script player writes it after BeginFrame; the game reads it. Positions are pixels
// with the origin at the bottom-left of the view.

#include <array>
#include <string_view>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

/// Axis units per pixel of pointer movement.
inline constexpr float kPointerAxisPerPixel = 0.1f;

struct PointerState {
  static constexpr int kMaxTouches = 10;

  std::array<Touch, kMaxTouches> touches{};
  int touchCount = 0;
  /// The primary button went down this frame.
  bool down = false;
  /// The primary button went up this frame.
  bool up = false;
  /// The primary button is held.
  bool held = false;
  Vec2 position;
  /// Pixels moved since the previous frame.
  Vec2 delta;
  /// The sound key (M) went down this frame. Not the pointer's, but it arrives with it.
  bool soundKey = false;

  /// Starts a frame: clears down, up, soundKey and delta; drops touches that ended and marks the others
  /// stationary.
  void BeginFrame();
  /// "Mouse X" or "Mouse Y": this frame's movement times kPointerAxisPerPixel; 0 for other names.
  float GetAxis(std::string_view name) const;
  /// The touch with this id, or nullptr.
  Touch* FindTouch(int id);
  /// Adds a touch; false (and nothing added) when all slots are taken.
  bool AddTouch(const Touch& touch);
};

}  // namespace platform
