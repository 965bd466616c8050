#pragma once
// Routines that run across frames on C++20 coroutines:
//   TimedRoutine Blink() { Hide(); co_await Wait(0.5f); Show(); }
// Wait(s) resumes at the first routine step at least s seconds of game time later; Wait(0) resumes on
// the next frame. A routine belongs to the behaviour that started it and stops when that behaviour is
// destroyed or its object deactivated.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/block_pool.h"

namespace platform {

struct Wait {
  explicit Wait(float s) : seconds(s) {}
  float seconds;
};

class TimedRoutine {
 public:
  struct promise_type {
    float waitSeconds = 0;
    TimedRoutine get_return_object() { return TimedRoutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    std::suspend_always await_transform(Wait w) {
      waitSeconds = w.seconds;
      return {};
    }
    static void* operator new(size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* p, size_t size) { BlockPool::Free(p, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  TimedRoutine() = default;
  TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  TimedRoutine& operator=(TimedRoutine&& o) noexcept {
    if (this != &o) {
      Destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~TimedRoutine() { Destroy(); }

  /// Hands the coroutine over to the runner.
  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  explicit TimedRoutine(Handle h) : handle_(h) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Identifies a started routine; stale handles are ignored.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNone() const { return generation == 0; }
};

}  // namespace platform
