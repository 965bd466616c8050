#pragma once
// The level-cleared panel: the coin total before the level, the coins the level won, a random emoji and
// a random encouraging text, and the sounds of the coin spread.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class TextLabel;
class AudioClip;
class UiImage;
class AudioSource;
}  // namespace platform

namespace game {

class LevelClearedPanel : public platform::Behaviour {
 public:
  /// Stores both figures and writes them into the panel's labels (those that are set).
  void SetCoins(int32_t prevCoins, int32_t currLevelCoins);
  /// Shows one of emojis, chosen uniformly.
  void PickRandomEmoji();
  /// Shows one of motivationTexts, chosen uniformly.
  void PickMotivationText();
  /// Plays coinSpreadSound once at full volume.
  void PlayCoinSpreadSound();
  /// Plays coinCollectSound once at full volume.
  void PlayCoinCollectSound();
  /// Looks up the panel's own audio source.
  void OnFirstFrame() override;

  const platform::AudioClip* coinSpreadSound = nullptr;
  const platform::AudioClip* coinCollectSound = nullptr;
  platform::Ref<platform::TextLabel> coinText;
  platform::Ref<platform::TextLabel> coinWonText;
  platform::Ref<platform::UiImage> emoji;
  platform::Ref<platform::TextLabel> motivationText;

 private:
  platform::Ref<platform::AudioSource> audioSource;

 public:
  int32_t prevCoins = 0;
  int32_t currLevelCoins = 0;
  std::vector<std::string> emojis;
  std::vector<std::string> motivationTexts;

  static void Reflect(platform::TypeBuilder<LevelClearedPanel>& t);
};

}  // namespace game
