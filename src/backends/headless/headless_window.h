#pragma once
// A window that is not there: no events, nothing shown, and a simulated clock of exactly 1/60 s per
// frame, so that runs are the same on every machine. It counts the frames it was asked to show.

#include <cstdint>

#include "platform/input/window.h"

namespace backends {

class HeadlessWindow final : public platform::Window {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessWindow(platform::Vec2 size) : size_(size) {}
  bool PollEvents(platform::PointerState&) override { return true; }
  void Present() override { ++presented_; }
  platform::Vec2 Size() const override { return size_; }
  float FrameTime() override { return kFrameTime; }
  int64_t presented() const { return presented_; }

 private:
  platform::Vec2 size_;
  int64_t presented_ = 0;
};

}  // namespace backends
