#pragma once
// Drives the HUD's level bar from the level counter: levels come in stages of three, one sub-goal
// circle each. At the start the bar shows this level's number, the stage's circles and a third of the
// bar for each level of the stage already won; a win ticks this level's circle.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class GameController;
class LevelBar;

class LevelBarProgress : public platform::Behaviour {
 public:
  static constexpr int32_t kLevelsPerStage = 3;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(platform::TypeBuilder<LevelBarProgress>& t);

 private:
  platform::Ref<GameController> gameController;
  platform::Ref<LevelBar> bar;
  int32_t levelIndex_ = 0;
  bool ticked_ = false;
};

}  // namespace game
