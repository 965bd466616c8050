#pragma once
// Short-lived particle bursts and surface splashes: each call copies a template, places it and schedules
// its removal. Sits on GameController's object.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object_template.h"

namespace game {

class EffectController : public platform::Behaviour {
 public:
  /// Splashes float this far off the surface they hit.
  static constexpr float kSplashLift = 0.2f;
  static constexpr float kSplashFadeDelay = 3.0f;
  static constexpr float kSplashFadeDuration = 0.5f;
  static constexpr float kBurstLifetime = 1.0f;
  static constexpr float kSmokeLifetime = 2.0f;

  /// The player's splash at point, lying on the surface with the given normal.
  void InstantiateSplash(platform::Vec3 point, platform::Vec3 normal);
  /// The opponent's splash at point, lying on the surface with the given normal.
  void InstantiateEnemySplash(platform::Vec3 point, platform::Vec3 normal);
  /// A death burst at position, keeping the template's rotation.
  void InstantiateDeathParticles(platform::Vec3 position);
  /// A collect burst at position.
  void InstantiateCollectParticles(platform::Vec3 position);
  /// A spark burst at position.
  void InstantiateSparkParticles(platform::Vec3 position);
  /// A smoke puff at position; it lasts longer than the other bursts.
  void InstatiateSmokeParticles(platform::Vec3 position);

  static void Reflect(platform::TypeBuilder<EffectController>& t);

  const platform::ObjectTemplate* splashPrefab = nullptr;
  const platform::ObjectTemplate* enemySplashPrefab = nullptr;
  const platform::ObjectTemplate* deathParticles = nullptr;
  const platform::ObjectTemplate* collectParticles = nullptr;
  const platform::ObjectTemplate* sparkParticles = nullptr;
  const platform::ObjectTemplate* smokeParticles = nullptr;

 private:
  void Splash(const platform::ObjectTemplate* prefab, platform::Vec3 point, platform::Vec3 normal);
  void Burst(const platform::ObjectTemplate* prefab, platform::Vec3 position, bool keepRotation,
             float lifetime);
  void FadeAndDestroy(platform::SceneObject& copy);
};

}  // namespace game
