/*
 * Registers the input behaviours, from the tap counter to the joystick, each under a string equal
 * to its class name.
 */
#include "input/register_types.h"

#include "input/hand_cursor.h"
#include "input/input_controller.h"
#include "input/tap_controller.h"
#include "input/virtual_joystick.h"

namespace game {

void RegisterInputTypes(platform::TypeRegistry& registry) {
  registry.Add<InputController>("InputController");
  registry.Add<HandCursor>("HandCursor");
  registry.Add<TapController>("TapController");
  registry.Add<VirtualJoystick>("VirtualJoystick");
}

}  // namespace game
