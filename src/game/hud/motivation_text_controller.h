#pragma once
// Pops up a short encouraging text in the HUD. Sits on GameController's scene object.

#include <string>
#include <vector>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class TextLabel;
class AudioClip;
class Animator;
class AudioSource;
}  // namespace platform

namespace game {

class MotivationTextController : public platform::Behaviour {
 public:
  /// Looks up the text's animator and adds the audio source the texts play on.
  void OnFirstFrame() override;
  /// Shows one of texts (never the last of several) with its animation and sound.
  void Show();

  platform::Ref<platform::TextLabel> text;
  std::vector<std::string> texts;
  const platform::AudioClip* textAudio = nullptr;

  static void Reflect(platform::TypeBuilder<MotivationTextController>& t);

 private:
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::AudioSource> audioSource;
};

}  // namespace game
