#include "effects/sound_toggle.h"

#include "effects/audio_controller.h"
#include "platform/content/type_registry.h"
#include "platform/input/pointer_state.h"
#include "platform/scene/host.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace game {

namespace {
constexpr platform::Rgba kOnPanel = {0, 0, 0, 0.35f};
constexpr platform::Rgba kOffPanel = {0.75f, 0.2f, 0.2f, 0.7f};
constexpr platform::Rgba kOnNote = {1, 1, 1, 1};
constexpr platform::Rgba kOffNote = {1, 1, 1, 0.45f};
}  // namespace

// The press is the button's alone: the rest of the frame does not see it start, so it neither starts
// the level nor reaches a jump button, the tutorial or the bonus leap.
void SoundToggle::OnPointerDown() {
  if (audioController) audioController->ToggleSound();
  platform::PointerState& pointer = host().pointer();
  pointer.down = false;
  for (int i = 0; i < pointer.touchCount; ++i)
    if (pointer.touches[i].phase == platform::TouchPhase::Began)
      pointer.touches[i].phase = platform::TouchPhase::Stationary;
}

void SoundToggle::Show(bool soundOn) {
  if (label) {
    label->SetText(soundOn ? "\u266A" : "\u266A\u00D7");
    label->color = soundOn ? kOnNote : kOffNote;
  }
  if (background) background->color = soundOn ? kOnPanel : kOffPanel;
}

void SoundToggle::Reflect(platform::TypeBuilder<SoundToggle>& t) {
  t.Field("audioController", &SoundToggle::audioController)
      .Field("label", &SoundToggle::label)
      .Field("background", &SoundToggle::background);
}

}  // namespace game
