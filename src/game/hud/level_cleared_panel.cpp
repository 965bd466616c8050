/*
 * Fills in the panel shown after a cleared level and plays its sounds. SetCoins writes both
 * figures, while the two pick methods each draw a random entry through PickUniform and hand it to
 * an image or a label. The sounds go through audioSource, which stays empty until OnFirstFrame has
 * run, so a sound asked for earlier is silently skipped. A reference that isn't set turns the
 * matching step into a no-op.
 */
#include "hud/level_cleared_panel.h"

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_registry.h"
#include "platform/core/random.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {

// An empty list is a content error; picking from it changes nothing rather than reading past it.
template <typename T>
const T* PickUniform(const std::vector<T>& from) {
  // Returns a pointer into the caller's list, valid only while that list is unchanged; both
  // callers use it at once. The upper bound of the draw is exclusive: with 3 entries it yields 0,
  // 1 or 2.
  if (from.empty()) return nullptr;
  return &from[static_cast<size_t>(platform::Rng().Range(0, static_cast<int>(from.size())))];
}

}  // namespace

void LevelClearedPanel::SetCoins(int32_t prevCoins_, int32_t currLevelCoins_) {
  prevCoins = prevCoins_;
  currLevelCoins = currLevelCoins_;
  if (coinText) coinText->SetText(std::to_string(prevCoins));
  // The plus sign follows the number, so a win of 25 coins ends in "25+".
  if (coinWonText) coinWonText->SetText("<sprite=0> " + std::to_string(currLevelCoins) + "+");
}

void LevelClearedPanel::PickRandomEmoji() {
  // The draw comes before the test of emoji, so a random number is used up even when no image is
  // set.
  if (const std::string* sprite = PickUniform(emojis); sprite && emoji) emoji->sprite = *sprite;
}

void LevelClearedPanel::PickMotivationText() {
  if (const std::string* text = PickUniform(motivationTexts); text && motivationText)
    motivationText->SetText(*text);
}

void LevelClearedPanel::PlayCoinSpreadSound() {
  if (audioSource) audioSource->PlayOneShot(coinSpreadSound, 1);
}

void LevelClearedPanel::PlayCoinCollectSound() {
  if (audioSource) audioSource->PlayOneShot(coinCollectSound, 1);
}

void LevelClearedPanel::OnFirstFrame() { audioSource = object().Get<platform::AudioSource>(); }

void LevelClearedPanel::Reflect(platform::TypeBuilder<LevelClearedPanel>& t) {
  // audioSource is left out because OnFirstFrame looks it up on the panel's own object.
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
  t.Method("PickRandomEmoji", &LevelClearedPanel::PickRandomEmoji)
      .Method("PickMotivationText", &LevelClearedPanel::PickMotivationText)
      .Method("PlayCoinSpreadSound", &LevelClearedPanel::PlayCoinSpreadSound)
      .Method("PlayCoinCollectSound", &LevelClearedPanel::PlayCoinCollectSound);
}

}  // namespace game
