/*
 * Keeps a text facing the main camera and switches its pulse, which is a highlight object and an
 * animator flag changed together in SetPulse. The bonusMode flag gates the public start and stop
 * calls, and nothing here clears it again.
 */
#include "hud/text_controller.h"

#include "hud/face_camera.h"
#include "platform/anim/animator.h"
#include "platform/content/type_registry.h"
#include "platform/ui/text_label.h"

namespace game {

void TextController::OnCreate() {
  animator = object().Get<platform::Animator>();
  text = object().Get<platform::TextLabel>();
}

void TextController::OnFrame() { FaceMainCamera(object()); }

void TextController::StartPulse() {
  if (!bonusMode) SetPulse(true);
}

void TextController::StopPulse() {
  if (!bonusMode) SetPulse(false);
}

void TextController::SwitchToBonusMode() {
  bonusMode = true;
  // Calls SetPulse directly, because StopPulse does nothing once bonusMode is set.
  SetPulse(false);
}

void TextController::SetPulse(bool on) {
  // The highlight is found by position, so it has to stay the first child.
  if (platform::SceneObject* highlight = object().child(0)) highlight->SetActive(on);
  if (animator) animator->SetBool("pulse", on);
}

void TextController::Reflect(platform::TypeBuilder<TextController>& t) {
  t.Field("animator", &TextController::animator)
      .Field("text", &TextController::text)
      .Field("bonusMode", &TextController::bonusMode);
  t.Method("StartPulse", &TextController::StartPulse)
      .Method("StopPulse", &TextController::StopPulse)
      .Method("SwitchToBonusMode", &TextController::SwitchToBonusMode);
}

}  // namespace game
