/*
 * Turns level and sub-goal numbers into label texts, circle states and a bar fill. The setters
 * that change the fill store it in currFillAmount and then call UpdateFillAmount, which pushes it
 * to the image. Parts that are not set are skipped.
 */
#include "hud/level_bar.h"

#include <string>

#include "hud/subgoal_circle.h"
#include "platform/content/type_registry.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace game {

void LevelBar::SetProgress(float progress) {
  currFillAmount = progress;
  UpdateFillAmount();
}

void LevelBar::UpdateFillAmount() {
  if (levelBarForeground) levelBarForeground->SetFillAmount(currFillAmount);
}

void LevelBar::SetLevel(int32_t index) {
  // Widened to 64 bits before adding, so the largest 32-bit index does not overflow.
  if (currentLevelText) currentLevelText->SetText(std::to_string(int64_t{index} + 1));
  if (nextLevelText) nextLevelText->SetText(std::to_string(int64_t{index} + 2));
}

// Reached sub-goals fill the bar by halves here, by thirds in SetSubgoalComplete.
void LevelBar::SetSubgoals(int32_t subgoals) {
  // For 2, circles 0 and 1 show as completed, circle 2 becomes active and the fill is 1.0.
  if (subgoals >= 0 && subgoals <= 2) {
    for (int32_t i = 0; i < subgoals; ++i)
      if (SubgoalCircle* circle = Circle(i)) circle->SetCompleted(false);
    if (SubgoalCircle* circle = Circle(subgoals)) circle->SetActive();
    currFillAmount = 0.5f * static_cast<float>(subgoals);
  }
  // Also runs for a value out of range, which just shows the stored fill again.
  UpdateFillAmount();
}

void LevelBar::SetSubgoalComplete(int32_t index) {
  // True for the circle just reached; SetSubgoals passes false for those won earlier.
  if (SubgoalCircle* circle = Circle(index)) circle->SetCompleted(true);
  // Guards the three-entry fill table. Circle has its own check against the list, so in a longer
  // row index 3 still ticks its circle but leaves the fill alone.
  if (index < 0 || index > 2) return;
  currFillAmount = kSubgoalFills[index];
  UpdateFillAmount();
}

void LevelBar::SetSubgoalActive(int32_t index) {
  if (SubgoalCircle* circle = Circle(index)) circle->SetActive();
}

// Indices outside the list are a caller's error; they reach no circle instead of reading past it.
SubgoalCircle* LevelBar::Circle(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= subgoalCircles.size()) return nullptr;
  // May still be null for an empty entry, so callers test the result.
  return subgoalCircles[static_cast<size_t>(index)].get();
}

void LevelBar::Reflect(platform::TypeBuilder<LevelBar>& t) {
  t.Field("levelBarForeground", &LevelBar::levelBarForeground)
      .Field("currentLevelText", &LevelBar::currentLevelText)
      .Field("nextLevelText", &LevelBar::nextLevelText)
      .Field("currFillAmount", &LevelBar::currFillAmount)
      .Field("subgoalCircles", &LevelBar::subgoalCircles);
  t.Method("SetProgress", &LevelBar::SetProgress)
      .Method("UpdateFillAmount", &LevelBar::UpdateFillAmount)
      .Method("SetLevel", &LevelBar::SetLevel)
      .Method("SetSubgoals", &LevelBar::SetSubgoals)
      .Method("SetSubgoalComplete", &LevelBar::SetSubgoalComplete)
      .Method("SetSubgoalActive", &LevelBar::SetSubgoalActive);
}

}  // namespace game
