#pragma once
// A floating on-screen joystick on a screen-space overlay canvas: the base shows up where the finger
// goes down, and while it is held the knob sits off the base's centre towards the finger, five times as
// far as the finger moved and never farther than 200 units. Release hides both.

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class UiImage;
}

namespace game {

class VirtualJoystick : public platform::Behaviour {
 public:
  /// How far the knob leaves the centre per pixel the finger moves, and its farthest reach.
  static constexpr float kKnobGain = 5;
  static constexpr float kKnobReach = 200;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPointerDown(platform::Vec2 position);
  void OnPointerUp(platform::Vec2 position);

  /// The knob's offset from the base's centre, for what the stick steers; (0, 0, 0) when idle.
  platform::Vec3 knobOffset() const { return isPointerDown ? direction : platform::Vec3{}; }

  static void Reflect(platform::TypeBuilder<VirtualJoystick>& t);

 private:
  void ShowStick(bool shown);

  platform::Ref<platform::UiImage> backgroundImg;
  platform::Ref<platform::UiImage> joystickImg;
  bool isPointerDown = false;
  platform::Vec3 startPosition;
  platform::Vec3 direction;
};

}  // namespace game
