#include "rewards/coin.h"

#include <algorithm>

#include "flow/game_controller.h"
#include "platform/content/type_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/scene/host.h"
#include "platform/ui/ui_rect.h"

namespace game {

void Coin::OnFirstFrame() {
  gameController = GameController::instance();
  if (gameController && gameController->goldIcon)
    goldIconRect = gameController->goldIcon->Get<platform::UiRect>();
}

void Coin::OnTriggerEntered(platform::Collider& other) {
  // The coin plane it flies to is not a touch.
  if (coinPlaneLayer.Contains(other.object().layer())) return;
  move = true;
  startPosition = object().position();
  if (gameController) gameController->InstantiateCoinParticles(startPosition);
}

void Coin::OnFrame() {
  const float dt = host().time().deltaTime;
  object().SetLocalRotation(object().localRotation() *
                            platform::Quat::AngleAxis(rotationSpeed * dt, platform::Vec3::Up()));
  if (!move) return;
  lerpTime += dt;
  const platform::Vec3 target = FlightTarget();
  const float t = std::clamp(lerpTime / duration, 0.0f, 1.0f);
  object().SetPosition(startPosition + (target - startPosition) * t);
  object().SetLocalScale(platform::Vec3::One() * (1 + (kArrivalScale - 1) * t));
  if (lerpTime < duration) return;
  move = false;
  if (gameController) gameController->OnCoinCollected(&object());
  object().scene()->Destroy(object());
}

// Through the gold icon's screen point onto the coin plane. Where the ray meets no plane (content
// without one, or a plane not covering the view), the coin aims at the point of that ray as far from
// the camera as it started, so it still ends under the icon.
platform::Vec3 Coin::FlightTarget() {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera || !goldIconRect) return startPosition;
  const platform::Ray ray = camera->ScreenPointToRay(goldIconRect->ComputeScreenRect().center());
  platform::RayHit hit;
  if (host().physics().Raycast(ray.origin, ray.direction, platform::kInfinity, coinPlaneLayer, &hit))
    return hit.point;
  return ray.GetPoint(platform::Distance(startPosition, ray.origin));
}

void Coin::Reflect(platform::TypeBuilder<Coin>& t) {
  t.Field("rotationSpeed", &Coin::rotationSpeed)
      .Field("gameController", &Coin::gameController)
      .Field("coinPlaneLayer", &Coin::coinPlaneLayer)
      .Field("duration", &Coin::duration)
      .Field("lerpTime", &Coin::lerpTime)
      .Field("startPosition", &Coin::startPosition)
      .Field("goldIconRect", &Coin::goldIconRect)
      .Field("move", &Coin::move);
}

}  // namespace game
