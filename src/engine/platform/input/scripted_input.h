#pragma once
// Plays an input script as the primary pointer (the mouse); it makes no touches.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/input/input_script.h"
#include "platform/input/pointer_state.h"

namespace platform {

class ScriptedInput {
 public:
  /// Finds the screen point (pixels, origin bottom-left) of a named object, or nothing.
  using ObjectResolver = std::function<std::optional<Vec2>(std::string_view name)>;

  explicit ScriptedInput(InputScript script) : script_(std::move(script)) {}

  /// Sets how tap-object finds its point; without one every tap-object is skipped with a warning.
  void SetObjectResolver(ObjectResolver resolver) { resolver_ = std::move(resolver); }

  /// Once per frame, after state.BeginFrame(): releases the previous frame's tap, then applies, in
  /// order, every event due by now (seconds of game time).
  void Apply(double now, PointerState& state);

  /// True when every event has been applied and no tap is waiting for its release.
  bool Finished() const { return next_ == script_.events().size() && !pendingUp_; }

 private:
  void Press(Vec2 point, PointerState& state) const;
  void Release(Vec2 point, PointerState& state) const;
  void Tap(Vec2 point, PointerState& state);
  void Run(const InputEvent& event, PointerState& state);

  InputScript script_;
  ObjectResolver resolver_;
  size_t next_ = 0;
  std::optional<Vec2> pendingUp_;
};

}  // namespace platform
