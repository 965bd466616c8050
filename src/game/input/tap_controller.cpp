/*
 * Counts presses in a ten-step cycle: 8 becomes 9, and the next press gives 0.
 */
#include "input/tap_controller.h"
#include "platform/content/type_registry.h"

namespace game {

void TapController::OnPointerDown() { count = count + 1 > 9 ? 0 : count + 1; }

void TapController::Reflect(platform::TypeBuilder<TapController>& t) {
  t.Field("count", &TapController::count).Method("OnPointerDown", &TapController::OnPointerDown);
}

}  // namespace game
