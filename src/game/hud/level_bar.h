#pragma once
// The HUD's level bar: the current and next level numbers either side of a fillable bar with a row of
// sub-goal circles along it. Driven from outside; it does nothing by itself.

#include <cstdint>
#include <vector>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class TextLabel;
class UiImage;
}  // namespace platform

namespace game {

class SubgoalCircle;

class LevelBar : public platform::Behaviour {
 public:
  /// The fill once sub-goal 0, 1 or 2 is reached.
  static constexpr float kSubgoalFills[] = {0.33f, 0.66f, 1.0f};

  /// currFillAmount = progress, shown at once.
  void SetProgress(float progress);
  /// Shows currFillAmount on the bar, without smoothing.
  void UpdateFillAmount();
  /// index is 0-based: shows index + 1 and index + 2.
  void SetLevel(int32_t index);
  /// Sets the circles and the fill for 0, 1 or 2 sub-goals reached; other values change nothing.
  void SetSubgoals(int32_t subgoals);
  /// Sub-goal index was just reached: its tick pops in and the fill moves to a third of the bar each.
  void SetSubgoalComplete(int32_t index);
  /// Makes circle index the active one.
  void SetSubgoalActive(int32_t index);

  platform::Ref<platform::UiImage> levelBarForeground;
  platform::Ref<platform::TextLabel> currentLevelText;
  platform::Ref<platform::TextLabel> nextLevelText;

 private:
  float currFillAmount = 0;

 public:
  std::vector<platform::Ref<SubgoalCircle>> subgoalCircles;

  float fillAmount() const { return currFillAmount; }

  static void Reflect(platform::TypeBuilder<LevelBar>& t);

 private:
  SubgoalCircle* Circle(int32_t index) const;
};

}  // namespace game
