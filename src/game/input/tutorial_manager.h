#pragma once
// Picks, before its first frame, which tutorial on its own object guides this level: the first one in
// the first level, the second one in the second, none later.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class GameController;
class Tutorial;

class TutorialManager : public platform::Behaviour {
 public:
  /// The scene's manager, looked up once and cached; nullptr when there is none.
  static TutorialManager* instance();

  void OnFirstFrame() override;
  /// Enables the tutorial of the level counter (0 or 1); other levels get none.
  void EnableTutorial();
  /// The tutorial enabled for this level, or nullptr.
  Tutorial* GetActiveTutorial() const { return activeTutorial.get(); }

  static void Reflect(platform::TypeBuilder<TutorialManager>& t);

 private:
  platform::Ref<GameController> gameController;
  platform::Ref<Tutorial> activeTutorial;
  static inline platform::Ref<TutorialManager> _instance;
};

}  // namespace game
