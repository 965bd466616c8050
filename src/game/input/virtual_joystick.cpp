/*
 * Pointer-down and pointer-up callbacks switch the held state and record the press point; in
 * between, OnFrame polls the pointer and turns its distance from that point into the knob's
 * offset.
 */
#include "input/virtual_joystick.h"

#include "input/input_controller.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/scene/host.h"
#include "platform/ui/ui_image.h"

namespace game {

using platform::Vec3;

namespace {
// Gives nullptr both for a missing child and for a child without an image, so users of the stored
// refs test them first.
platform::UiImage* ImageOf(platform::SceneObject& parent, const char* name) {
  platform::SceneObject* child = parent.FindChild(name);
  return child ? child->Get<platform::UiImage>() : nullptr;
}
}  // namespace

void VirtualJoystick::Reflect(platform::TypeBuilder<VirtualJoystick>& t) {
  t.Field("backgroundImg", &VirtualJoystick::backgroundImg)
      .Field("joystickImg", &VirtualJoystick::joystickImg)
      .Field("isPointerDown", &VirtualJoystick::isPointerDown)
      .Field("startPosition", &VirtualJoystick::startPosition)
      .Field("direction", &VirtualJoystick::direction);
}

void VirtualJoystick::OnFirstFrame() {
  backgroundImg = ImageOf(object(), "Background");
  joystickImg = ImageOf(object(), "Joystick");
  // Hidden ahead of the hub check, so the stick stays out of sight even when there is no
  // InputController to drive it.
  ShowStick(false);
  InputController* hub = InputController::instance();
  if (!hub) {
    platform::Warning("VirtualJoystick: no InputController in the scene");
    return;
  }
  hub->SubscribePointerDown(this, [this](platform::Vec2 p) { OnPointerDown(p); });
  hub->SubscribePointerUp(this, [this](platform::Vec2 p) { OnPointerUp(p); });
}

void VirtualJoystick::OnPointerDown(platform::Vec2 position) {
  isPointerDown = true;
  startPosition = {position.x, position.y, 0};
  object().SetPosition(startPosition);
  ShowStick(true);
}

void VirtualJoystick::OnPointerUp(platform::Vec2) {
  isPointerDown = false;
  startPosition = {};
  ShowStick(false);
}

void VirtualJoystick::OnFrame() {
  if (!isPointerDown) {
    // Recentring while idle lets the next press start with the knob in the middle instead of at
    // its last offset.
    if (joystickImg) joystickImg->object().SetLocalPosition({});
    return;
  }
  const platform::Vec2 at = host().pointer().position;
  direction = (Vec3{at.x, at.y, 0} - startPosition) * kKnobGain;
  // Caps the length but keeps the angle: a move of (30, 40) pixels becomes (150, 200), length 250,
  // and is cut to (120, 160), length 200.
  if (platform::Length(direction) >= kKnobReach) direction = platform::Normalized(direction) * kKnobReach;
  if (joystickImg) joystickImg->object().SetLocalPosition(direction);
}

void VirtualJoystick::ShowStick(bool shown) {
  if (backgroundImg) backgroundImg->object().SetActive(shown);
  if (joystickImg) joystickImg->object().SetActive(shown);
}

}  // namespace game
