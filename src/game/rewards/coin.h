#pragma once
// A coin in the level: it spins in place and, once touched, bursts and flies, shrinking, to the point
// of the invisible coin plane under the HUD's gold counter, where it counts one coin and goes.

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/physics/layer_mask_traits.h"
#include "platform/physics/layers.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class UiRect;
}  // namespace platform

namespace game {

class GameController;

class Coin : public platform::Behaviour {
 public:
  static constexpr float kArrivalScale = 0.5f;

  void OnFirstFrame() override;
  /// Spin, then the flight while the coin flies.
  void OnFrame() override;
  /// Starts (or, mid-flight, restarts from here) the flight to the counter, with a burst.
  void OnTriggerEntered(platform::Collider& other) override;

  float rotationSpeed = 0;

 private:
  platform::Ref<GameController> gameController;

 public:
  platform::LayerMask coinPlaneLayer;

  static void Reflect(platform::TypeBuilder<Coin>& t);

 private:
  platform::Vec3 FlightTarget();

  float duration = 0.5f;
  float lerpTime = 0;
  platform::Vec3 startPosition;
  platform::Ref<platform::UiRect> goldIconRect;
  bool move = false;
};

}  // namespace game
