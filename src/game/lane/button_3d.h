#pragma once
// A jump button standing in the scene: a press sinks it, springs it back and fires onPressed, which the
// scene binds to the player's JumpStep with the button's jump count.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"

namespace game {

class Button3D : public platform::Behaviour {
 public:
  /// Seconds of the sink; a new press is accepted once it ends.
  static constexpr float kSinkDuration = 0.15f;
  static constexpr float kRiseDuration = 0.1f;
  static constexpr float kSinkDepth = -0.5f;

  /// Sinks the button and fires onPressed, unless it is still sinking from the last press.
  void Press();
  /// Moves the button back up to rest, leaving a running press alone.
  void Raise();
  bool IsPressed() const { return pressed; }

  static void Reflect(platform::TypeBuilder<Button3D>& t);

  platform::Event onPressed;

 private:
  bool pressed = false;
};

}  // namespace game
