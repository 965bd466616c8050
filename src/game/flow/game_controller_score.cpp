// GameController: the coin counter and the screen elements placed over world points.

#include <cstdint>
#include <string>

#include "common/object_pool.h"
#include "flow/game_controller.h"
#include "hud/coin_total.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace game {

// Without a free copy the sound is skipped as well. The copy belongs to the pool, so it is
// switched off after half a second rather than destroyed.
void GameController::InstantiateCoinParticles(platform::Vec3 position) {
  Orvela::ObjectPool* pool = Orvela::ObjectPool::instance();
  platform::SceneObject* copy = pool ? pool->GetObject(coinParticles) : nullptr;
  if (!copy) return;
  copy->SetPosition(position);
  copy->SetRotation(platform::Quat::Identity());
  StartRoutine(DisableCoroutine(copy, 0.5f));
  PlaySound(coinSound);
}

void GameController::PlaySound(const platform::AudioClip* clip) {
  if (!audioSources.empty() && audioSources.front()) audioSources.front()->PlayOneShot(clip, 1);
}

// Holds a Ref and tests it after the wait, because the object may be gone by then.
platform::TimedRoutine GameController::DisableCoroutine(platform::Ref<platform::SceneObject> obj,
                                                        float delay) {
  co_await platform::Wait(delay);
  if (obj) obj->SetActive(false);
}

void GameController::OnCoinCollected(platform::SceneObject*) {
  PulseGold();
  currLevelCoins = ClampCoins(int64_t{currLevelCoins} + 1);
  UpdateScore();
}

// The sum is made in 64 bits and then clamped, so a large score cannot overflow.
void GameController::AddScore(int32_t score) {
  currLevelCoins = ClampCoins(int64_t{currLevelCoins} + score);
  UpdateScore();
}

// Changes the label only: with coins 40 and currLevelCoins 12 it shows 52, while coins keeps the
// total loaded in OnCreate.
void GameController::UpdateScore() {
  if (coinText) coinText->SetText(std::to_string(ClampCoins(int64_t{coins} + currLevelCoins)));
}

void GameController::PulseGold() {
  platform::SceneObject* icon = goldIcon ? goldIcon->child(0) : nullptr;
  if (auto* animator = icon ? icon->Get<platform::Animator>() : nullptr)
    animator->Play("GoldPulse", -1, 0.5f);
}

// Without a main camera or a canvas rect the answer is a zero offset, not an error.
platform::Vec2 GameController::ScreenPlacement(platform::Vec3 worldPoint) const {
  platform::Camera* camera = platform::Camera::Main();
  if (!camera || !canvasRectTransform) return {};
  return camera->WorldToCanvasOffset(worldPoint, canvasRectTransform->ComputeScreenRect().size());
}

void GameController::PlaceTapGesture(platform::Vec3 position) {
  if (!touchGesture) return;
  platform::Vec2 at = ScreenPlacement(position);
  touchGesture->SetLocalPosition({at.x, at.y, 1});
}

// Without a prefab or canvas it returns before the routine starts, so value is not added either.
// Without goldIcon the text stays in place but still pays.
void GameController::InitFloatingPoint(platform::Vec3 position, int32_t value) {
  if (!floatingPointPrefab || !canvas) return;
  platform::Scene& scene = *object().scene();
  platform::SceneObject& text = scene.Instantiate(*floatingPointPrefab);
  if (auto* label = text.Get<platform::TextLabel>()) label->SetText("+" + std::to_string(value));
  text.SetParent(&canvas->object(), true);
  text.SetLocalScale({1, 1, 1});
  if (auto* rect = text.Get<platform::UiRect>()) rect->anchoredPosition = ScreenPlacement(position);
  if (goldIcon) host().tweens().Move(text, goldIcon->position(), 1);
  // The timings depend on each other: the move lasts 1 s, the routine adds the value and hides the
  // text at 0.8 s, and the text is destroyed at 1.2 s, after the routine has used it.
  StartRoutine(PulseGoldCoroutine(value, &text));
  scene.Destroy(text, 1.2f);
}

platform::TimedRoutine GameController::PulseGoldCoroutine(int32_t value,
                                                          platform::Ref<platform::SceneObject> temp) {
  co_await platform::Wait(0.8f);
  PulseGold();
  AddScore(value);
  if (temp) temp->SetActive(false);
}

}  // namespace game
