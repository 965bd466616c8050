/*
 * Reads the host's pointer once a frame and passes changes to the subscribers of three handler
 * lists. OnCreate claims the shared _instance slot, OnFrame dispatches only from the hub that
 * holds it, and OnDestroyed gives it up.
 */
#include "input/input_controller.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"

namespace game {

void InputController::SubscribePointerDown(const platform::Object* owner, OnPointerDown handler) {
  pointerDown.Subscribe(owner, std::move(handler));
}
void InputController::UnsubscribePointerDown(const platform::Object* owner) {
  pointerDown.Unsubscribe(owner);
}
void InputController::SubscribePointerUp(const platform::Object* owner, OnPointerUp handler) {
  pointerUp.Subscribe(owner, std::move(handler));
}
void InputController::SubscribePointerMove(const platform::Object* owner, OnPointerMove handler) {
  pointerMove.Subscribe(owner, std::move(handler));
}

bool InputController::IsPointerHeldDown() const { return host().pointer().held; }

void InputController::OnCreate() {
  if (_instance && _instance.get() != this) {
    // A second hub would split the subscribers between two lists; the first one stays in charge.
    object().scene()->Destroy(object());
    return;
  }
  _instance = this;
}

void InputController::OnFrame() {
  if (_instance.get() != this) return;
  const platform::PointerState& p = host().pointer();
  // At most one kind of event fires per frame: a press goes before a release, and either goes
  // before movement.
  if (p.down) {
    if (!pointerDown.empty()) pointerDown.Fire(p.position);
  } else if (p.up) {
    if (!pointerUp.empty()) pointerUp.Fire(p.position);
  } else {
    float x = p.GetAxis("Mouse X");
    float y = p.GetAxis("Mouse Y");
    // One nonzero axis is enough, so a purely horizontal move of x = 3, y = 0 fires.
    if ((x != 0 || y != 0) && !pointerMove.empty())
      pointerMove.Fire(x, y, platform::Vec3{p.position.x, p.position.y, 0});
  }
}

void InputController::OnDestroyed() {
  // A destroyed duplicate must not empty the slot, which still belongs to the first hub.
  if (_instance.get() == this) _instance = nullptr;
}

void InputController::Reflect(platform::TypeBuilder<InputController>& t) {
  t.Field("pointerDown", &InputController::pointerDown)
      .Field("pointerUp", &InputController::pointerUp)
      .Field("pointerMove", &InputController::pointerMove);
}

}  // namespace game
