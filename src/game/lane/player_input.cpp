#include "lane/player_input.h"

#include "input/input_controller.h"
#include "lane/button_3d.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/host.h"

namespace game {

void PlayerInput::OnFirstFrame() {
  InputController* hub = InputController::instance();
  if (!hub) {
    platform::Warning("PlayerInput: no InputController in the scene");
    return;
  }
  hub->SubscribePointerDown(this, [this](platform::Vec2 p) { OnPointerDown(p); });
}

void PlayerInput::OnPointerDown(platform::Vec2 position) {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return;  // no view to cast through (between scenes)
  platform::Ray ray = camera->ScreenPointToRay(position);
  platform::RayHit hit;
  if (!host().physics().SphereCast(ray.origin, kCastRadius, ray.direction, platform::kInfinity,
                                   platform::LayerMask::Of("Button"), &hit))
    return;
  // A collider on the button layer that carries no button is a miss, not a crash.
  if (Button3D* button = hit.collider->object().Get<Button3D>()) button->Press();
}

}  // namespace game
