#include "flow/level_bar_progress.h"

#include "flow/game_controller.h"
#include "hud/level_bar.h"
#include "platform/content/type_registry.h"

namespace game {

namespace {

// A damaged counter below zero still lands on a circle.
int32_t StagePosition(int32_t levelIndex) {
  const int32_t position = levelIndex % LevelBarProgress::kLevelsPerStage;
  return position < 0 ? position + LevelBarProgress::kLevelsPerStage : position;
}

}  // namespace

void LevelBarProgress::OnFirstFrame() {
  gameController = GameController::instance();
  bar = object().Get<LevelBar>();
  if (!gameController || !bar) return;
  levelIndex_ = gameController->currLevelIndex;
  bar->SetLevel(levelIndex_);
  const int32_t done = StagePosition(levelIndex_);
  bar->SetSubgoals(done);
  // SetSubgoals fills by halves, so the third level of a stage would start on a full bar; the start
  // shows the thirds already won, as the win's tick does.
  bar->SetProgress(done > 0 ? LevelBar::kSubgoalFills[done - 1] : 0.0f);
}

void LevelBarProgress::OnFrame() {
  if (ticked_ || !gameController || !bar) return;
  if (gameController->gameState != GAME_STATE::LEVEL_BONUS) return;
  ticked_ = true;
  bar->SetSubgoalComplete(StagePosition(levelIndex_));
}

void LevelBarProgress::Reflect(platform::TypeBuilder<LevelBarProgress>&) {}

}  // namespace game
