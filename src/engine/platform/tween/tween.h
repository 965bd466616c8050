#pragma once
// Handles to tweens and sequences of the TweenEngine. A handle is an index and a generation into the
// engine's pool: once its tween has ended or been killed the handle goes stale, and every call through a
// stale handle does nothing. Handles must not outlive their engine.

#include <cstdint>

#include "platform/core/inplace_function.h"
#include "platform/tween/easing.h"

namespace platform {

class TweenEngine;

/// What a tween does when it has more loops to run: start over, or run backwards (there and back).
enum class LoopMode { Restart, Yoyo };

struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never live: the default id is "none"
  constexpr bool operator==(const TweenId&) const = default;
};

/// One tween. Setters return the handle so that they chain.
class Tween {
 public:
  Tween() = default;
  Tween(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}

  /// Seconds to wait before starting; the start value is read when the wait ends.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  /// Runs count times in all (-1: forever). Two yoyo loops go there and back.
  Tween& SetLoops(int count, LoopMode mode = LoopMode::Restart);
  /// Runs once, when the delay has passed and the start value is read.
  Tween& OnStart(Action action);
  /// Runs after every update that moved the target.
  Tween& OnUpdate(Action action);
  /// Runs once when the last loop ends (or on a kill that completes).
  Tween& OnComplete(Action action);

  TweenId id() const { return id_; }
  /// True for a default handle, made by no engine.
  bool IsNone() const { return engine_ == nullptr; }

 private:
  TweenEngine* engine_ = nullptr;
  TweenId id_;
};

/// Tweens, waits and callbacks run one after another. The sequence owns what is appended to it.
class Sequence {
 public:
  Sequence() = default;
  Sequence(TweenEngine* engine, TweenId id) : engine_(engine), id_(id) {}

  /// Appends a tween, which from now on runs only as part of this sequence.
  Sequence& Append(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Action action);
  /// Runs once after the last step.
  Sequence& OnComplete(Action action);

  TweenId id() const { return id_; }
  /// True for a default handle, made by no engine.
  bool IsNone() const { return engine_ == nullptr; }

 private:
  TweenEngine* engine_ = nullptr;
  TweenId id_;
};

}  // namespace platform
