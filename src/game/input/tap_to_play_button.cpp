#include "input/tap_to_play_button.h"

#include "flow/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"

namespace game {

void TapToPlayButton::Reflect(platform::TypeBuilder<TapToPlayButton>& t) {
  t.Method("OnStart", &TapToPlayButton::OnStart).Method("OnFadeEnd", &TapToPlayButton::OnFadeEnd);
}

// The prompt stands over the lanes, white on whatever the theme puts there (the ice theme is white
// too): its texts get a shadow unless the scene gave them one.
void TapToPlayButton::OnFirstFrame() {
  if (GameController* gc = GameController::instance()) gc->onStart.Subscribe(this, [this] { OnStart(); });
  ShadeTexts(object());
}

void TapToPlayButton::ShadeTexts(platform::SceneObject& o) {
  if (auto* label = o.Get<platform::TextLabel>())
    if (label->shadowColor.a <= 0) label->shadowColor = kTextShadow;
  for (platform::SceneObject* child : o.children()) ShadeTexts(*child);
}

void TapToPlayButton::OnStart() {
  if (auto* animator = object().Get<platform::Animator>()) animator->SetTrigger("fade_out");
}

void TapToPlayButton::OnFadeEnd() { object().SetActive(false); }

}  // namespace game
