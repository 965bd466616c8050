// GameController: the end-of-level sequences and the reward.

#include <cmath>
#include <cstdint>
#include <limits>

#include "analytics/orvela_analytics.h"
#include "camera/camera_controller.h"
#include "flow/game_controller.h"
#include "hud/level_cleared_panel.h"
#include "platform/core/trace.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/services/application.h"
#include "platform/replay/race_recorder.h"
#include "platform/scene/host.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas_group.h"

namespace game {

namespace {

constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();

int32_t Saturate(int64_t value) {
  if (value > kMaxInt) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Far levels would leave the 32-bit range and stop at its top; a counter below zero (a damaged store)
// has no logarithm and earns only the fixed part.
int64_t LevelTerm(float power) {
  if (!(power > 0)) return 0;
  if (power >= static_cast<float>(kMaxInt)) return kMaxInt;
  return static_cast<int64_t>(power);
}

// The won level, the cleared retry and the plain reward are set in one frame, so they reach the disk in one
// replace: a crash before the panel cannot keep the level without its coins. The panel at 1 s saves the
// same total again (or the bonus's larger one).
// A guest level (a shared race's) pays its coins but moves no progress.
void SaveWin(platform::SettingsStore& store, int32_t levelIndex, int32_t coins, bool guest) {
  if (!guest) {
    store.SetInt("level", levelIndex);
    store.SetInt("failedLevel", -1);
  }
  store.SetInt("coins", Saturate(int64_t{coins} + GameController::LevelReward(levelIndex, 0)));
}

}  // namespace

int32_t GameController::LevelReward(int32_t levelCounter, int32_t bonusIndex) {
  // Each step is the 32-bit float nearest the exact value.
  const float n = static_cast<float>(int64_t{levelCounter} + 1);
  const auto exponent = static_cast<float>(std::log(double{n}) / std::log(2.5));
  const float power = std::trunc(static_cast<float>(std::pow(10.0, double{exponent})));
  return Saturate(LevelTerm(power) * (int64_t{bonusIndex} + 1) + 10);
}

void GameController::OnLevelEnd() {
  if (gameState != GAME_STATE::LEVEL_PLAYING) return;
  SetGameState(GAME_STATE::LEVEL_BONUS);
  if (!onLevelOver.empty()) onLevelOver.Fire(true);
  HoldCameras();
  if (auto* analytics = Orvela::Analytics::OrvelaAnalytics::instance())
    analytics->OnGameComplete(currLevelIndex);
  currLevelIndex = Saturate(int64_t{currLevelIndex} + 1);
  SaveWin(host().store(), currLevelIndex, coins, guestLevel_);
  PrefetchNextLevels();
  StartRoutine(FireConfetti());
  StartRoutine(ShowLevelClearedPanel(0));
}

void GameController::OnLevelFailed() {
  if (gameState == GAME_STATE::LEVEL_FAIL) return;
  SetGameState(GAME_STATE::LEVEL_FAIL);
  if (!onLevelOver.empty()) onLevelOver.Fire(false);
  HoldCameras();
  PlaySound(levelFailedSound);
  StartRoutine("ShowLevelFailedPanel");
  // RETRY plays a shared level again, as the player's own failed level would be; the save stays theirs.
  if (guestLevel_)
    host().app().SetLaunchLevel({normLevelIndex, raceCounter_});
  else
    host().store().SetInt("failedLevel", normLevelIndex);
  PrefetchNextLevels();
}

void GameController::HoldCameras() {
  if (auto* cameras = object().Get<CameraController>()) cameras->SetTarget(nullptr, nullptr);
}

// The total stops at the 32-bit maximum instead of wrapping to a negative number.
void GameController::SaveScore() {
  host().store().SetInt("coins", Saturate(int64_t{coins} + currLevelCoins));
}

void GameController::ShowPanel(platform::SceneObject* panel, std::string_view name) {
  if (!panel) return;
  panel->SetActive(true);
  if (platform::Trace::On()) platform::Trace::Emit("panel", {{"name", name}, {"shown", true}});
}

platform::TimedRoutine GameController::ShowLevelClearedPanel(int32_t bonusIndex) {
  co_await platform::Wait(1);
  currLevelCoins = LevelReward(currLevelIndex, bonusIndex);
  if (levelClearedPanel)
    if (auto* panel = levelClearedPanel->Get<LevelClearedPanel>()) panel->SetCoins(coins, currLevelCoins);
  // The race ends with this frame (a bonus shows the panel again later: that is past the race).
  if (platform::RaceRecorder* races = host().races()) races->RaceCleared(normLevelIndex, raceCounter_);
  ShowPanel(levelClearedPanel.get(), "levelClearedPanel");
  SetGameState(GAME_STATE::LEVEL_COMPLETE_PANEL);
  SaveScore();
  if (auto* group = topBar ? topBar->Get<platform::CanvasGroup>() : nullptr)
    host().tweens().FadeGroup(*group, 0, 0.4f);
}

platform::TimedRoutine GameController::ShowLevelFailedPanel() {
  co_await platform::Wait(0.8f);
  ShowPanel(levelFailedPanel.get(), "levelFailedPanel");
  SetGameState(GAME_STATE::LEVEL_FAILED_PANEL);
}

platform::TimedRoutine GameController::FireConfetti() {
  co_await platform::Wait(0);
  PlaySound(levelClearSound);
  platform::Camera* camera = platform::Camera::Main();
  if (!endParticles || !camera) co_return;
  platform::SceneObject& eye = camera->object();
  platform::SceneObject& confetti = object().scene()->Instantiate(*endParticles, &eye);
  confetti.SetPosition(eye.position() + eye.forward() * 4);
  object().scene()->Destroy(confetti, 3);
}

void GameController::GotoNextLevel() {
  StartRoutine(GotoNextLevelCoroutine());
  StartRoutine(FadeOutBeforeReload());
}

platform::TimedRoutine GameController::GotoNextLevelCoroutine() {
  co_await platform::Wait(kNextLevelDelay);
  host().scene().RequestLoad("Main");
}

// Its own routine, so that the reload keeps its single wait and its frame.
platform::TimedRoutine GameController::FadeOutBeforeReload() {
  co_await platform::Wait(kNextLevelDelay - kFadeSeconds);
  FadeScreen(1);
}

// A reload at once has no time to darken: the last frame goes dark and the new level clears from it.
void GameController::RestartLevel() {
  host().renderer().settings().screenTint.a = 1;
  host().scene().RequestLoad("Main");
}

void GameController::FadeScreen(float to) {
  platform::Renderer& renderer = host().renderer();
  host().tweens().Float([&renderer] { return renderer.settings().screenTint.a; },
                        [&renderer](float a) { renderer.settings().screenTint.a = a; }, to, kFadeSeconds,
                        this);
}

}  // namespace game
