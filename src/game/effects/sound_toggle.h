#pragma once
// The HUD's small speaker button: a press on it switches the game's sound on or off through the
// AudioController, which keeps the choice in the settings store. It shows the state it switches.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/ui/pointer_down_receiver.h"

namespace platform {
class TextLabel;
class UiImage;
}  // namespace platform

namespace game {

class AudioController;

class SoundToggle : public platform::Behaviour, public platform::PointerDownReceiver {
 public:
  void OnPointerDown() override;
  /// Shows on or off.
  void Show(bool soundOn);

  platform::Ref<AudioController> audioController;
  platform::Ref<platform::TextLabel> label;
  platform::Ref<platform::UiImage> background;

  static void Reflect(platform::TypeBuilder<SoundToggle>& t);
};

}  // namespace game
