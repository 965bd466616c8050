/*
 * Fills the coin labels of the level-cleared panel and binds its fields to content. SetCoins
 * stores both amounts and writes them out at once, while the audio source is looked up on the
 * panel's own object on the first frame.
 */
#include "hud/level_cleared_panel.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace game {

void LevelClearedPanel::SetCoins(int32_t prevCoins_, int32_t currLevelCoins_) {
  prevCoins = prevCoins_;
  currLevelCoins = currLevelCoins_;
  // Shows the balance from before this level; the coins just won are not added in.
  if (coinText) coinText->SetText(std::to_string(prevCoins));
  // The plus sign trails the number: 50 coins won give "<sprite=0> 50+".
  if (coinWonText) coinWonText->SetText("<sprite=0> " + std::to_string(currLevelCoins) + "+");
}

void LevelClearedPanel::OnFirstFrame() { audioSource = object().Get<platform::AudioSource>(); }

void LevelClearedPanel::Reflect(platform::TypeBuilder<LevelClearedPanel>& t) {
  t.Field("coinSpreadSound", &LevelClearedPanel::coinSpreadSound)
      .Field("coinCollectSound", &LevelClearedPanel::coinCollectSound)
      .Field("coinText", &LevelClearedPanel::coinText)
      .Field("coinWonText", &LevelClearedPanel::coinWonText)
      .Field("emoji", &LevelClearedPanel::emoji)
      .Field("motivationText", &LevelClearedPanel::motivationText)
      .Field("prevCoins", &LevelClearedPanel::prevCoins)
      .Field("currLevelCoins", &LevelClearedPanel::currLevelCoins)
      .Field("emojis", &LevelClearedPanel::emojis)
      .Field("motivationTexts", &LevelClearedPanel::motivationTexts);
}

}  // namespace game
