#pragma once
// The frames of a recording: each frame's time step, the pointer state it ran with, and the view size
// when it changes. A frame that repeats the previous step and leaves the pointer as BeginFrame left it
// costs one byte; a measured step in whole microseconds two or three.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/pointer_state.h"

namespace platform {

/// The longest step a recording may hold: a window clamps its frames to 0.1 s.
inline constexpr float kMaxRecordedStep = 1.0f;

/// A step of whole microseconds, as both the recording and the replay turn it into seconds.
float SecondsFromMicros(int64_t micros);
/// The measured step rounded to whole microseconds, so that it records in a few bytes.
float QuantizeStep(float seconds);

class FrameEncoder {
 public:
  explicit FrameEncoder(Vec2 viewSize, size_t reserveBytes = 64 << 10);
  /// One frame: its step, the pointer state as BeginFrame left it, as the frame ran with it, and the
  /// view size it ran in.
  void Add(float dt, const PointerState& begun, const PointerState& pointer, Vec2 viewSize);
  /// Empty again, from this view, keeping the room it has.
  void Restart(Vec2 viewSize);
  const std::string& bytes() const { return bytes_; }
  uint32_t frames() const { return frames_; }

 private:
  std::string bytes_;
  uint32_t lastDtBits_ = 0;
  int64_t lastMicros_ = 0;
  Vec2 view_;
  uint32_t frames_ = 0;
};

class FrameDecoder {
 public:
  FrameDecoder(std::string_view bytes, Vec2 viewSize);
  /// The next frame: its step and view, and the pointer (after the caller's BeginFrame) made into what
  /// the frame ran with. False at the end or on damage (damaged() tells).
  bool Next(float& dt, PointerState& pointer, Vec2& viewSize);
  bool damaged() const { return damaged_; }
  bool done() const;

 private:
  bool Fail() {
    damaged_ = true;
    return false;
  }
  std::string_view bytes_;
  size_t at_ = 0;
  uint32_t lastDtBits_ = 0;
  int64_t lastMicros_ = 0;
  Vec2 view_;
  bool damaged_ = false;
};

}  // namespace platform
