#include "input/tap_to_play_button.h"

#include "flow/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/content/type_registry.h"

namespace game {

void TapToPlayButton::Reflect(platform::TypeBuilder<TapToPlayButton>& t) {
  t.Method("OnStart", &TapToPlayButton::OnStart).Method("OnFadeEnd", &TapToPlayButton::OnFadeEnd);
}

void TapToPlayButton::OnFirstFrame() {
  if (GameController* gc = GameController::instance()) gc->onStart.Subscribe(this, [this] { OnStart(); });
}

void TapToPlayButton::OnStart() {
  if (auto* animator = object().Get<platform::Animator>()) animator->SetTrigger("fade_out");
}

void TapToPlayButton::OnFadeEnd() { object().SetActive(false); }

}  // namespace game
