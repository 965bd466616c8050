/*
 * Finds the EffectController beside the GameController on the first frame; without a
 * GameController the reference stays unset.
 */
#include "rewards/gem.h"

#include "effects/effect_controller.h"
#include "flow/game_controller.h"
#include "platform/content/type_registry.h"

namespace game {

void Gem::OnFirstFrame() {
  if (GameController* game = GameController::instance())
    effectController = game->object().Get<EffectController>();
}

void Gem::Reflect(platform::TypeBuilder<Gem>&) {}

}  // namespace game
