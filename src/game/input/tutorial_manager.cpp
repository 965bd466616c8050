/*
 * Uses the level counter as an index into the Tutorial components on this object and enables the
 * one it finds. The choice runs on the first frame, but EnableTutorial can also be called earlier,
 * since it fetches the GameController itself when the field is still empty.
 */
#include "input/tutorial_manager.h"

#include <vector>

#include "flow/game_controller.h"
#include "input/tutorial.h"
#include "platform/content/type_registry.h"
#include "platform/scene/host.h"

namespace game {

TutorialManager* TutorialManager::instance() {
  if (!_instance && platform::Host::Exists())
    _instance = platform::Host::Current().scene().FindFirst<TutorialManager>();
  return _instance.get();
}

void TutorialManager::Reflect(platform::TypeBuilder<TutorialManager>& t) {
  t.Field("gameController", &TutorialManager::gameController)
      .Field("activeTutorial", &TutorialManager::activeTutorial);
}

void TutorialManager::OnFirstFrame() {
  gameController = GameController::instance();
  EnableTutorial();
}

void TutorialManager::EnableTutorial() {
  if (!gameController) gameController = GameController::instance();  // called before the first frame
  if (!gameController) return;
  const int32_t level = gameController->currLevelIndex;
  if (level != 0 && level != 1) return;
  std::vector<Tutorial*> tutorials;
  object().GetAll<Tutorial>(tutorials);
  // With a single Tutorial on the object, level 1 gets none: index 1 is not below size 1.
  if (static_cast<size_t>(level) >= tutorials.size()) return;
  activeTutorial = tutorials[static_cast<size_t>(level)];
  activeTutorial->SetEnabled(true);
}

}  // namespace game
