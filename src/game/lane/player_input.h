#pragma once
// Turns a pointer press into a thick ray from the main camera and presses the first jump button on it.

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace game {

class PlayerInput : public platform::Behaviour {
 public:
  /// Radius of the cast: a press that passes this close to a button still hits it.
  static constexpr float kCastRadius = 0.1f;

  void OnFirstFrame() override;
  /// Presses the button that the ray through this screen point (pixels) meets, if any.
  void OnPointerDown(platform::Vec2 position);

  static void Reflect(platform::TypeBuilder<PlayerInput>&) {}
};

}  // namespace game
