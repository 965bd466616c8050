#pragma once
// The coin spread of the level-cleared panel: ten coin pictures burst out, then fly one after another
// to the coin icon, each landing adding its share to the total on show; the last makes it exact.
// Sits on a direct child of the panel's root.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/routine/timed_routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/object_template.h"

namespace platform {
class Animator;
class TextLabel;
class UiButton;
class UiImage;
}  // namespace platform

namespace game {

class LevelClearedPanel;

class CoinCollector : public platform::Behaviour {
 public:
  static constexpr int kCoinCount = 10;

  /// Looks up the label's animator and the panel on the parent object.
  void OnFirstFrame() override;
  /// Starts a spread (a scene binding, at most once per shown panel).
  void SpreadCoins();
  /// One coin landed: it goes, the label pulses and counts up; coin 9 sets the exact new total.
  void OnTweenComplete(int32_t coinStep, platform::UiImage* coinImage, int32_t index);

  const platform::ObjectTemplate* coinPrefab = nullptr;
  platform::Ref<platform::SceneObject> targetCoinIcon;
  platform::Ref<platform::TextLabel> coinText;
  platform::Ref<platform::UiButton> continueButton;

  static void Reflect(platform::TypeBuilder<CoinCollector>& t);

 private:
  platform::TimedRoutine Spread();
  void LaunchCoin(int32_t coinStep, int32_t index, platform::Vec3 target);

  platform::Ref<platform::Animator> coinTextAnimator;
  platform::Ref<LevelClearedPanel> levelClearedPanel;
};

}  // namespace game
