/*
 * Shows a random encouraging text, restarting its animation and playing a sound with it.
 * OnFirstFrame prepares the animator and the audio source; Show still displays the text if either
 * is missing, but does nothing without a label or any texts.
 */
#include "hud/motivation_text_controller.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_registry.h"
#include "platform/core/random.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"

namespace game {

void MotivationTextController::OnFirstFrame() {
  if (text) animator = text->object().Get<platform::Animator>();
  audioSource = &object().Add<platform::AudioSource>();
}

void MotivationTextController::Show() {
  if (texts.empty() || !text) return;
  // The draw leaves the last text out; with one text there is only that one.
  const int count = static_cast<int>(texts.size());
  // With 4 texts the draw is from 0 to 2. A single text skips the draw, since its range would be
  // empty.
  const int index = count > 1 ? platform::Rng().Range(0, count - 1) : 0;
  text->SetText(texts[static_cast<size_t>(index)]);
  text->object().SetActive(true);
  if (animator) animator->Play("MotivationText", -1, 0);
  if (audioSource) audioSource->PlayOneShot(textAudio, 0.7f);
}

void MotivationTextController::Reflect(platform::TypeBuilder<MotivationTextController>& t) {
  t.Field("text", &MotivationTextController::text)
      .Field("texts", &MotivationTextController::texts)
      .Field("textAudio", &MotivationTextController::textAudio);
  t.Method("Show", &MotivationTextController::Show);
}

}  // namespace game
