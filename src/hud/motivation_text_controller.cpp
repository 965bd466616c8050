/*
 * Prepares what the motivation text needs on the first frame: the animator found on the label's
 * own object, and a new audio source added to this one.
 */
#include "hud/motivation_text_controller.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"

namespace game {

void MotivationTextController::OnFirstFrame() {
  // Without a label the animator is left unassigned.
  if (text) animator = text->object().Get<platform::Animator>();
  audioSource = &object().Add<platform::AudioSource>();
}

void MotivationTextController::Reflect(platform::TypeBuilder<MotivationTextController>& t) {
  t.Field("text", &MotivationTextController::text)
      .Field("texts", &MotivationTextController::texts)
      .Field("textAudio", &MotivationTextController::textAudio);
}

}  // namespace game
