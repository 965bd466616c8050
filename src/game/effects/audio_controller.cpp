/*
 * Keeps one on/off flag for the game's sound and plays one-shot clips. On the first frame it
 * gathers the object's audio sources, reads the stored flag, builds the button and then applies
 * the flag to both the audio device and the button. The key and the button both switch through
 * ToggleSound, which flips the flag, stores it and calls ApplySound, so device, button and store
 * stay in step. Clips go through Play, which uses the first source only.
 */
#include "effects/audio_controller.h"
#include "platform/content/type_registry.h"

#include "effects/sound_toggle.h"
#include "flow/game_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace game {

namespace {
// Under the top bar's right end, clear of the level bar and the coin count.
constexpr platform::Vec2 kButtonAt = {-60, -56};
constexpr platform::Vec2 kButtonSize = {84, 64};
constexpr float kNoteSize = 40;
}  // namespace

void AudioController::OnFirstFrame() {
  std::vector<platform::AudioSource*> found;
  object().GetAll(found);
  // Held as Refs rather than raw pointers, so Play can tell when a source has been destroyed. The
  // assignment replaces whatever the reflected field held before.
  audioSources.assign(found.begin(), found.end());
  soundOn_ = host().store().GetInt(kSoundKey, 1) != 0;
  // The button must exist before ApplySound runs, or it would not show the stored state until the
  // first switch.
  AddSoundButton();
  ApplySound();
}

void AudioController::OnFrame() {
  if (host().pointer().soundKey) ToggleSound();
}

void AudioController::ToggleSound() {
  soundOn_ = !soundOn_;
  host().store().SetInt(kSoundKey, soundOn_ ? 1 : 0);
  ApplySound();
}

void AudioController::ApplySound() {
  // The device takes the opposite sense: sound on means muted false.
  host().audio().SetMuted(!soundOn_);
  if (soundButton_) soundButton_->Show(soundOn_);
}

void AudioController::AddSoundButton() {
  const GameController* game = object().Get<GameController>();
  platform::SceneObject* bar = game ? game->topBar.get() : nullptr;
  // Without a GameController on this object, or a top bar with a UiRect, no button is made;
  // soundButton_ stays null and the key still works.
  if (!bar || !bar->Get<platform::UiRect>()) return;
  platform::SceneObject& button = object().scene()->CreateObject("SoundButton", bar);
  auto& rect = button.Add<platform::UiRect>();
  rect.anchorMin = rect.anchorMax = {1, 0};
  // The pivot is the button's own right edge, so with kButtonAt and kButtonSize it spans from 60
  // to 144 units left of the bar's right end.
  rect.pivot = {1, 1};
  rect.anchoredPosition = kButtonAt;
  rect.size = kButtonSize;
  SoundToggle& toggle = button.Add<SoundToggle>();
  toggle.background = &button.Add<platform::UiImage>();
  platform::SceneObject& note = object().scene()->CreateObject("Note", &button);
  auto& noteRect = note.Add<platform::UiRect>();
  noteRect.size = kButtonSize;
  toggle.label = &note.Add<platform::TextLabel>();
  toggle.label->fontSize = kNoteSize;
  toggle.audioController = this;
  // The link runs both ways: a press reaches this controller through the toggle, and ApplySound
  // reaches the toggle through soundButton_.
  soundButton_ = &toggle;
}

void AudioController::PlayBloodSound() { Play(bloodSound, 1.0f); }

void AudioController::Play(const platform::AudioClip* clip, float volumeScale) {
  // An object without a source (or one destroyed since) plays nothing rather than reading past the list.
  if (audioSources.empty() || !audioSources.front()) return;
  audioSources.front()->PlayOneShot(clip, volumeScale);
}

void AudioController::PlayButtonSound() { Play(buttonSound, kButtonVolume); }

void AudioController::PlayPanelSound() { Play(panelSound, kPanelVolume); }

void AudioController::Reflect(platform::TypeBuilder<AudioController>& t) {
  t.Field("bloodSound", &AudioController::bloodSound)
      .Field("jumpSound", &AudioController::jumpSound)
      .Field("landSound", &AudioController::landSound)
      .Field("shatterSound", &AudioController::shatterSound)
      .Field("buttonSound", &AudioController::buttonSound)
      .Field("panelSound", &AudioController::panelSound)
      .Field("audioSources", &AudioController::audioSources)
      .Method("PlayBloodSound", &AudioController::PlayBloodSound)
      .Method("PlayButtonSound", &AudioController::PlayButtonSound)
      .Method("PlayPanelSound", &AudioController::PlayPanelSound);
}

}  // namespace game
