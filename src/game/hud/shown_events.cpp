/*
 * Invokes onShown once, either directly in the first frame or from a routine that waits first.
 */
#include "hud/shown_events.h"
#include "platform/content/type_registry.h"

namespace game {

void ShownEvents::OnFrame() {
  if (fired_) return;
  // Set before the wait begins, so later frames don't start a second routine.
  fired_ = true;
  if (delay > 0)
    StartRoutine(FireAfterDelay());
  else
    onShown.Invoke();
}

platform::TimedRoutine ShownEvents::FireAfterDelay() {
  co_await platform::Wait(delay);
  onShown.Invoke();
}

void ShownEvents::Reflect(platform::TypeBuilder<ShownEvents>& t) {
  t.Field("delay", &ShownEvents::delay).Field("onShown", &ShownEvents::onShown);
}

}  // namespace game
