/*
 * Animates the coins won in a level from a burst to the coin icon and counts the total up as they
 * land. SpreadCoins starts the Spread routine, which launches ten coins; each gets a burst tween
 * and a delayed flight whose completion calls OnTweenComplete. The panel found in OnFirstFrame
 * supplies the sounds and both coin figures, and without it no spread happens.
 */
#include "hud/coin_collector.h"

#include <charconv>
#include <cmath>
#include <string>

#include "hud/coin_total.h"
#include "hud/level_cleared_panel.h"
#include "platform/anim/animator.h"
#include "platform/content/type_registry.h"
#include "platform/core/random.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace game {

namespace {

constexpr float kSpreadRadius = 200;
constexpr float kCoinSize = 64;

// Uniform over the disc: the radius goes as the square root of a uniform draw.
platform::Vec2 RandomInsideUnitCircle() {
  const float angle = platform::Rng().Range(0.0f, 6.2831853f);
  const float radius = std::sqrt(platform::Rng().Value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

void CoinCollector::OnFirstFrame() {
  if (coinText) coinTextAnimator = coinText->object().Get<platform::Animator>();
  if (platform::SceneObject* parent = object().parent()) levelClearedPanel = parent->Get<LevelClearedPanel>();
}

void CoinCollector::SpreadCoins() { StartRoutine(Spread()); }

platform::TimedRoutine CoinCollector::Spread() {
  co_await platform::Wait(0.2f);
  if (!levelClearedPanel) co_return;
  levelClearedPanel->PlayCoinSpreadSound();
  const platform::Vec3 target = targetCoinIcon ? targetCoinIcon->position() : platform::Vec3{};
  // Integer division drops the remainder: 57 coins give a step of 5, so nine landings add 45 and
  // the last sets the exact total. Below 10 coins the step is 0 and the label changes at the last
  // landing.
  const int32_t coinStep = levelClearedPanel->currLevelCoins / kCoinCount;
  for (int32_t index = 0; index < kCoinCount; ++index) LaunchCoin(coinStep, index, target);
  if (continueButton) continueButton->interactable = false;
}

void CoinCollector::LaunchCoin(int32_t coinStep, int32_t index, platform::Vec3 target) {
  if (!coinPrefab) return;
  platform::SceneObject& coin = object().scene()->Instantiate(*coinPrefab, &object());
  platform::TweenEngine& tweens = host().tweens();
  if (auto* rect = coin.Get<platform::UiRect>()) {
    rect->size = {kCoinSize, kCoinSize};
    // A random point at most 200 from the anchor origin.
    const platform::Vec2 out = RandomInsideUnitCircle() * kSpreadRadius;
    // The tween's callbacks hold a Ref and test it on each call, since the rect may be gone before
    // the tween ends.
    platform::Ref<platform::UiRect> r = rect;
    tweens.Vector(
        [r] {
          return r ? platform::Vec3{r->anchoredPosition.x, r->anchoredPosition.y, 0} : platform::Vec3{};
        },
        [r](platform::Vec3 v) {
          if (r) r->anchoredPosition = {v.x, v.y};
        },
        {out.x, out.y, 0}, 0.2f, &coin);
  }
  platform::Ref<platform::UiImage> image = coin.Get<platform::UiImage>();
  // Counted from launch, the burst ends at 0.2 s and the first flight starts at 0.5 s, so the two
  // do not move a coin at once. Coin 0 lands at about 1.05 s and coin 9 at 1.5 s; the last index
  // must land last because it sets the final total.
  tweens.Move(coin, target, 0.55f)
      .SetDelay(0.5f + 0.05f * static_cast<float>(index))
      .OnComplete([self = platform::Ref<CoinCollector>(this), coinStep, image, index] {
        if (self) self->OnTweenComplete(coinStep, image.get(), index);
      });
}

void CoinCollector::OnTweenComplete(int32_t coinStep, platform::UiImage* coinImage, int32_t index) {
  // Comes before the panel check, so the landed picture goes even when the panel is missing.
  if (coinImage) object().scene()->Destroy(coinImage->object());
  if (!levelClearedPanel) return;
  levelClearedPanel->PlayCoinCollectSound();
  if (coinTextAnimator) coinTextAnimator->Play("GoldPulse", -1, 0.5f);
  if (!coinText) return;
  // Computed from the panel's figures, not the label, so it corrects the dropped remainder. The
  // sum is made in 64 bits and then clamped: 2147483600 + 100 shows 2147483647.
  if (index == kCoinCount - 1) {
    coinText->SetText(std::to_string(
        ClampCoins(int64_t{levelClearedPanel->prevCoins} + levelClearedPanel->currLevelCoins)));
    return;
  }
  // A label that holds no number is left as it is; the last coin still sets the total.
  const std::string& shown = coinText->text();
  int64_t value = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
  // The whole text must be a number: "1,200" stops parsing at the comma and an empty label fails
  // outright, so both stay as they are.
  if (error != std::errc() || end != shown.data() + shown.size()) return;
  coinText->SetText(std::to_string(ClampCoins(value + coinStep)));
}

void CoinCollector::Reflect(platform::TypeBuilder<CoinCollector>& t) {
  t.Field("coinPrefab", &CoinCollector::coinPrefab)
      .Field("targetCoinIcon", &CoinCollector::targetCoinIcon)
      .Field("coinText", &CoinCollector::coinText)
      .Field("continueButton", &CoinCollector::continueButton);
  t.Method("SpreadCoins", &CoinCollector::SpreadCoins);
}

}  // namespace game
