/*
 * Moves its object to each position the pointer hub reports.
 */
#include "input/hand_cursor.h"

#include "input/input_controller.h"
#include "platform/core/log.h"

namespace game {

void HandCursor::OnFirstFrame() {
  // The hub sets its instance in OnCreate, so the lookup waits until the first frame. Without a
  // hub the cursor stays where it is.
  InputController* hub = InputController::instance();
  if (!hub) {
    platform::Warning("HandCursor: no InputController in the scene");
    return;
  }
  hub->SubscribePointerMove(
      this, [this](float x, float y, platform::Vec3 position) { OnPointerMove(x, y, position); });
}

void HandCursor::OnPointerMove(float /*mouseX*/, float /*mouseY*/, platform::Vec3 position) {
  object().SetPosition(position);
}

}  // namespace game
