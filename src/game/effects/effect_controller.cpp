/*
 * Spawns timed visual effects from templates. The public methods pick a template and pass it to
 * one of two paths: Burst places a copy and schedules its destruction at once, while Splash lays a
 * decal on a surface and hands it to FadeAndDestroy. Both paths check the template first, so an
 * unset one logs a warning and spawns nothing.
 */
#include "effects/effect_controller.h"

#include <string_view>

#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"

namespace game {
namespace {

/// The main colour, whose alpha is the decal's opacity.
constexpr const char* kFadeProperty = "_BaseColor";

/// A template left unset is a content fault: say so instead of crashing.
bool Missing(const platform::ObjectTemplate* prefab) {
  // Returns true when the caller must stop, because both callers dereference the template right
  // after this check.
  if (prefab) return false;
  platform::Warning("EffectController: an effect template is not set");
  return true;
}

}  // namespace

void EffectController::InstantiateSplash(platform::Vec3 point, platform::Vec3 normal) {
  Splash(splashPrefab, point, normal);
}
void EffectController::InstantiateEnemySplash(platform::Vec3 point, platform::Vec3 normal) {
  Splash(enemySplashPrefab, point, normal);
}
void EffectController::InstantiateDeathParticles(platform::Vec3 position) {
  Burst(deathParticles, position, true, kBurstLifetime);
}
void EffectController::InstantiateCollectParticles(platform::Vec3 position) {
  Burst(collectParticles, position, false, kBurstLifetime);
}
void EffectController::InstantiateSparkParticles(platform::Vec3 position) {
  Burst(sparkParticles, position, false, kBurstLifetime);
}
void EffectController::InstatiateSmokeParticles(platform::Vec3 position) {
  Burst(smokeParticles, position, false, kSmokeLifetime);
}

void EffectController::Burst(const platform::ObjectTemplate* prefab, platform::Vec3 position,
                             bool keepRotation, float lifetime) {
  if (Missing(prefab)) return;
  platform::Scene& scene = host().scene();
  platform::SceneObject& copy = scene.Instantiate(*prefab);
  copy.SetPosition(position);
  // Instantiate may leave the template's own rotation on the copy; it is reset here unless the
  // caller asked to keep it.
  if (!keepRotation) copy.SetRotation(platform::Quat::Identity());
  scene.Destroy(copy, lifetime);
}

void EffectController::Splash(const platform::ObjectTemplate* prefab, platform::Vec3 point,
                              platform::Vec3 normal) {
  if (Missing(prefab)) return;
  platform::SceneObject& copy = host().scene().Instantiate(*prefab);
  // The lift is a true distance only for a unit normal: a hit at height 0 with normal (0, 1, 0)
  // puts the decal at height 0.2, while a normal of length 2 would give 0.4.
  copy.SetPosition(point + normal * kSplashLift);
  // The copy's forward axis points into the surface, against the normal.
  copy.SetRotation(platform::LookRotation(-normal));
  // A random roll about the facing axis, so that splashes in a row do not all line up.
  float roll = platform::Rng().Range(-180.0f, 180.0f);
  // Multiplying the roll on the right applies it in the copy's own axes, so the decal spins in its
  // plane and still faces the surface.
  copy.SetRotation(copy.rotation() * platform::Quat::AngleAxis(roll, platform::Vec3::Forward()));
  FadeAndDestroy(copy);
}

void EffectController::FadeAndDestroy(platform::SceneObject& copy) {
  // The tween finishes seconds later, when the copy may already be gone; the Ref then tests false
  // and the callback does nothing.
  platform::Ref<platform::SceneObject> target = &copy;
  platform::Scene* scene = copy.scene();
  auto* renderer = copy.GetInChildren<platform::MeshRenderer>();
  if (!renderer) {  // nothing to fade: keep the decal's lifetime all the same
    // 3.0 + 0.5 = 3.5 seconds, the same moment at which the fade below would end.
    scene->Destroy(copy, kSplashFadeDelay + kSplashFadeDuration);
    return;
  }
  // The decal stays at full strength for 3 seconds, fades to alpha 0 over the next 0.5, and is
  // destroyed on completion.
  host()
      .tweens()
      .FadeColorAlpha(*renderer, kFadeProperty, 0.0f, kSplashFadeDuration)
      .SetDelay(kSplashFadeDelay)
      .OnComplete([target, scene] {
        if (target) scene->Destroy(*target);
      });
}

void EffectController::Reflect(platform::TypeBuilder<EffectController>& t) {
  t.Field("splashPrefab", &EffectController::splashPrefab)
      .Field("enemySplashPrefab", &EffectController::enemySplashPrefab)
      .Field("deathParticles", &EffectController::deathParticles)
      .Field("collectParticles", &EffectController::collectParticles)
      .Field("sparkParticles", &EffectController::sparkParticles)
      .Field("smokeParticles", &EffectController::smokeParticles);
}

}  // namespace game
