/*
 * Enters the input behaviours in the type registry, each under a string equal to its class name.
 */
#include "input/register_types.h"

#include "input/hand_cursor.h"
#include "input/input_controller.h"
#include "input/tap_controller.h"
#include "input/tap_to_play_button.h"
#include "input/touch_gesture.h"
#include "input/tutorial.h"
#include "input/tutorial_manager.h"
#include "input/virtual_joystick.h"
#include "platform/content/type_registry.h"

namespace game {

void RegisterInputTypes(platform::TypeRegistry& registry) {
  registry.Add<InputController>("InputController");
  // HandCursor is registered although its Reflect is empty: it exposes no fields or methods by
  // name, but the type itself is still known to the registry.
  registry.Add<HandCursor>("HandCursor");
  registry.Add<TapController>("TapController");
  registry.Add<Tutorial>("Tutorial");
  registry.Add<TutorialManager>("TutorialManager");
  registry.Add<TouchGesture>("TouchGesture");
  registry.Add<TapToPlayButton>("TapToPlayButton");
  registry.Add<VirtualJoystick>("VirtualJoystick");
}

}  // namespace game
