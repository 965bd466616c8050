/*
 * Registers the score label and two setters with empty bodies, so calling either by name leaves
 * the label as it was.
 */
#include "hud/level_failed_panel.h"

#include "platform/content/type_registry.h"
#include "platform/ui/text_label.h"

namespace game {

void LevelFailedPanel::SetScore(int32_t) {}

void LevelFailedPanel::SetLevel(int32_t) {}

void LevelFailedPanel::Reflect(platform::TypeBuilder<LevelFailedPanel>& t) {
  t.Field("score", &LevelFailedPanel::score)
      .Method("SetScore", &LevelFailedPanel::SetScore)
      .Method("SetLevel", &LevelFailedPanel::SetLevel);
}

}  // namespace game
