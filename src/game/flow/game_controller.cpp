/*
 * Sets up one run of the race scene and turns the first press into its start. OnCreate picks a
 * level from a launch request or the settings store, copies its data, applies the colours, builds
 * the lanes and leaves the state at LEVEL_START. OnFrame then passes presses to OnDown, which
 * moves the state to LEVEL_PLAYING, and finishes templates that are being read ahead. Two numbers
 * run through it: currLevelIndex, the player's counter, which may pass the end of the list, and
 * normLevelIndex, the asset played. ChooseLevel must run before anything that reads either one.
 */
#include "flow/game_controller.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "analytics/orvela_analytics.h"
#include "common/object_pool.h"
#include "flow/color_set.h"
#include "flow/ghost_runner.h"
#include "flow/level_data.h"
#include "flow/level_generator.h"
#include "hud/motivation_text_controller.h"
#include "lane/block_manager.h"
#include "lane/player_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/host.h"
#include "platform/services/application.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "rewards/collectible.h"

namespace game {

namespace {

// With length 0 no index passes, so callers need no separate test for an empty list; with length 5
// it accepts 0 to 4.
bool IsIndexOf(int32_t index, size_t length) { return index >= 0 && static_cast<size_t>(index) < length; }

// Takes 64 bits so that the caller's addition cannot overflow before the clamp: 2147483647 + 1
// arrives whole and comes back as 2147483647.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

// The order matters: ChooseLevel sets the indices that the label, the data copy, the analytics
// call and the start plate read, and coinText is looked up before the total is written to it. With
// no usable level the scene still reaches LEVEL_START, only without lanes.
void GameController::OnCreate() {
  FetchCollaborators();
  ChooseLevel();
  // Kept apart because OnLevelEnd raises currLevelIndex at once, while ShowLevelClearedPanel
  // reports the race a second later and needs the number it started on.
  raceCounter_ = currLevelIndex;
  if (levelText) levelText->SetText("LEVEL " + std::to_string(int64_t{currLevelIndex} + 1));
  // A null entry in the list is skipped like an index outside it. Later steps work on this copy,
  // so the listed asset stays as loaded.
  if (IsIndexOf(normLevelIndex, levelData.size()) && levelData[normLevelIndex])
    currLevelData = std::make_shared<LevelData>(*levelData[normLevelIndex]);
  ApplyTheme();
  if (goldIcon)
    if (platform::SceneObject* label = goldIcon->child(0)) coinText = label->Get<platform::TextLabel>();
  coins = host().store().GetInt("coins", 0);
  if (coinText) coinText->SetText(std::to_string(coins));
  if (currLevelData) BuildLevel(*currLevelData);
  if (auto* analytics = Orvela::Analytics::OrvelaAnalytics::instance())
    analytics->OnGameStart(currLevelIndex);
  host().tweens().Reset();
  // The tint is still dark when RestartLevel or the fade before a reload brought the scene here.
  // The clearing tween starts after the Reset above, not before it.
  if (host().renderer().settings().screenTint.a > 0) FadeScreen(0);
  SetGameState(GAME_STATE::LEVEL_START);
  CreateCoinParticlePool();
  object().scene()->CreateObject("GhostRunner").Add<GhostRunner>();
  if (host().store().lockedOut()) ShowNotSavedNotice();
}

// A second copy of the game on the same save directory plays on without saving; the player must be
// able to see that, not only the terminal. Under the top bar, small, in the HUD's capitals.
void GameController::ShowNotSavedNotice() {
  if (!canvas) return;
  platform::SceneObject& notice = object().scene()->CreateObject("NotSavedNotice", &canvas->object());
  platform::UiRect& rect = notice.Add<platform::UiRect>();
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.anchoredPosition = {0, -168};
  rect.size = {640, 40};
  notice.Add<platform::UiImage>().color = {0, 0, 0, 0.55f};  // readable over the scene behind
  platform::TextLabel& label = notice.Add<platform::TextLabel>();
  label.fontSize = 21;
  label.color = {1, 0.85f, 0.35f, 1};
  std::string text(platform::kLockedOutNotice);
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold for bytes past ASCII.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  label.SetText(text);
}

// Before the level is built, so that its copies are drawn in its theme from their first frame. Every
// shipped level has a set: a level without one keeps the colours of the one before.
void GameController::ApplyTheme() {
  currColorSet = currLevelData ? currLevelData->colorSet : nullptr;
  if (currColorSet) currColorSet->Init(host().renderer());
}

// The order of audioSources counts, since PlaySound uses the first one. Without a canvas,
// canvasRectTransform is not filled here, and ScreenPlacement answers a zero offset while it is
// unset.
void GameController::FetchCollaborators() {
  mtc = object().Get<MotivationTextController>();
  if (canvas) canvasRectTransform = canvas->object().Get<platform::UiRect>();
  if (touchGesture) touchGestureRectTransform = touchGesture->Get<platform::UiRect>();
  std::vector<platform::AudioSource*> sources;
  object().GetAll<platform::AudioSource>(sources);
  audioSources.assign(sources.begin(), sources.end());
}

// The counter's asset while the list lasts, the failed one after a failure, else a random one. Stored
// indices that do not fit the current list (a list shortened between runs, a negative counter) fall
// back to the counter's rule, and then to a random asset, so no read leaves the list.
void GameController::ChooseLevel() {
  platform::SettingsStore& store = host().store();
  // Signed, so that a negative counter compares as negative below; against an unsigned size, -3
  // would look like a number far past the list.
  const auto length = static_cast<int64_t>(levelData.size());
  // A shared race's level, played once as it was: the player's own progress waits for the race after.
  if (std::optional<platform::LaunchLevel> launch = host().app().TakeLaunchLevel())
    if (IsIndexOf(launch->asset, levelData.size())) {
      // The counter feeds the label and the reward, the asset decides what is built. Returning
      // here skips every store read and write below, and guestLevel_ later keeps SaveWin and
      // OnLevelFailed from touching "level" and "failedLevel". A launch asset outside the list
      // falls through to the normal choice.
      currLevelIndex = launch->counter;
      normLevelIndex = launch->asset;
      guestLevel_ = true;
      return;
    }
  // -1 means no override. Any other value is written over the saved counter on each load that gets
  // this far, so a win does not move past it.
  if (editorLevel != -1) store.SetInt("level", editorLevel);
  currLevelIndex = normLevelIndex = store.GetInt("level", 0);
  if (levelData.empty()) {
    platform::Warning("GameController has no level data.");
    return;
  }
  int32_t failed = store.GetInt("failedLevel", -1);
  if (failed != -1 && !IsIndexOf(failed, levelData.size())) failed = -1;
  // Only the asset index is replaced. With five assets and a saved counter of 7, normLevelIndex
  // becomes a draw from 1 to 3 while currLevelIndex stays 7 and the label reads "LEVEL 8". A
  // pending failed level skips the draw, so "lastLevel" is not changed for a retry.
  if (failed == -1 && normLevelIndex > length - 1) {
    normLevelIndex = GetRandomLevelIndex();
    store.SetInt("lastLevel", normLevelIndex);
  }
  if (failed != -1 && editorLevel == -1) normLevelIndex = failed;
  // Catches what the steps above let through: a negative counter, or an editorLevel past the list
  // while a failed level is stored, which blocks both the draw and the retry.
  if (!IsIndexOf(normLevelIndex, levelData.size())) {
    normLevelIndex = GetRandomLevelIndex();
    store.SetInt("lastLevel", normLevelIndex);
  }
}

// Draws from 1..L-2, never the same as last time. With fewer than four assets that rule has fewer than
// two candidates, so: three assets play the middle one, two or one the last one; nothing loops forever.
int32_t GameController::GetRandomLevelIndex() {
  const auto length = static_cast<int32_t>(levelData.size());
  int32_t last = host().store().GetInt("lastLevel", 0);
  if (length <= 2) return length > 0 ? length - 1 : 0;
  if (length == 3) return 1;
  // The upper bound is exclusive: four assets give 1 or 2, so one candidate is left whatever the
  // last draw was. The default of 0 for "lastLevel" is outside the range, so a first draw is
  // accepted at once.
  int32_t draw = platform::Rng().Range(1, length - 1);
  while (draw == last) draw = platform::Rng().Range(1, length - 1);
  return draw;
}

// Reads the store, so OnLevelEnd and OnLevelFailed call it after writing their result. After a
// guest level those two keys are unchanged, and the player's own next level is read.
void GameController::PrefetchNextLevels() {
  platform::SettingsStore& store = host().store();
  int32_t failed = store.GetInt("failedLevel", -1);
  if (failed != -1 && !IsIndexOf(failed, levelData.size())) failed = -1;
  const int32_t level = editorLevel != -1 ? editorLevel : store.GetInt("level", 0);
  const int32_t next = failed != -1 && editorLevel == -1 ? failed : level;
  prefetching_.clear();
  for (size_t i = 0; i < levelData.size(); ++i) {
    // With five assets, a failed level 2 selects only asset 2; a counter of 5 with no failure is
    // outside the list, so all five may follow.
    const bool mayFollow = IsIndexOf(next, levelData.size()) ? static_cast<size_t>(next) == i : true;
    const LevelData* asset = levelData[i];
    if (!mayFollow || !asset || asset->levelPrefab.resolved()) continue;
    asset->levelPrefab.Prefetch();
    prefetching_.push_back(asset);
  }
}

// Only the front entry is asked each frame, so one that is ready early waits for those before it.
void GameController::AdvancePrefetch() {
  if (prefetching_.empty()) return;
  if (prefetching_.front()->levelPrefab.FinishPrefetch()) prefetching_.erase(prefetching_.begin());
}

void GameController::CreateCoinParticlePool() {
  if (!coinParticles) return;
  Orvela::ObjectPool* pool = Orvela::ObjectPool::instance();
  // Reuses a pool that is already there and creates one only when none is. The template pointer
  // given to CreatePool is the one InstantiateCoinParticles later asks for.
  if (!pool) pool = &object().scene()->CreateObject("ObjectPool").Add<Orvela::ObjectPool>();
  pool->CreatePool(*coinParticles, kCoinParticlePoolSize);
}

// Keeps its own copy in buildLevelData_, so the data outlives the caller's argument. A missing
// prefab stops the build before the player is given a lane; a missing "Blocks" child only leaves
// the player without a manager and the rival without a lane.
void GameController::BuildLevel(const LevelData& level) {
  buildLevelData_ = std::make_shared<LevelData>(level);
  if (!buildLevelData_->levelPrefab) {
    platform::Warning("LevelData has no levelPrefab.");
    return;
  }
  platform::SceneObject& copy = object().scene()->Instantiate(*buildLevelData_->levelPrefab.get());
  // The start plate wears the number the player is on; past the list the asset is an earlier level's.
  if (platform::SceneObject* plate = copy.FindChild("LevelPlate"))
    if (auto* number = plate->Get<Collectible>()) number->value = Saturate(int64_t{currLevelIndex} + 1);
  platform::SceneObject* lane = copy.FindChild("Blocks");
  BlockManager* manager = lane ? lane->Get<BlockManager>() : nullptr;
  // Must come before GetBlock(0) below, which hands the player the first block of the initialised
  // lane.
  if (manager) manager->Init();
  if (PlayerController* player = playerController.get()) {
    player->blockManager = manager;
    player->currBlock = manager ? manager->GetBlock(0) : nullptr;
  }
  if (lane)
    if (LevelGenerator* generator = LevelGenerator::instance()) generator->GenerateAICopy(*lane);
  buildLevelData_->Init();
}

void GameController::OnFrame() {
  AdvancePrefetch();
  const platform::PointerState& pointer = host().pointer();
  // While a finger is down the mouse path is skipped, so one press is not handled twice. Only the
  // first touch counts, and its phases between begin and end change nothing.
  if (pointer.touchCount > 0) {
    const platform::Touch& touch = pointer.touches[0];
    platform::Vec3 at{touch.position.x, touch.position.y, 0};
    if (touch.phase == platform::TouchPhase::Began) OnDown(at);
    if (touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled) OnUp(at);
    return;
  }
  platform::Vec3 at{pointer.position.x, pointer.position.y, 0};
  if (pointer.down) {
    OnDown(at);
  } else if (pointer.up) {
    OnUp(at);
  }
}

// The press is recorded in every state, but only the one made in LEVEL_START starts the race. The
// state changes before onStart fires, so handlers already see LEVEL_PLAYING and a second press
// cannot fire it again.
void GameController::OnDown(platform::Vec3) {
  isMouseDown = true;
  if (gameState != GAME_STATE::LEVEL_START) return;
  SetGameState(GAME_STATE::LEVEL_PLAYING);
  if (!onStart.empty()) onStart.Fire();
}

void GameController::OnUp(platform::Vec3) { isMouseDown = false; }

// Accepts any change of state; the callers hold the rules, as OnDown does with LEVEL_START and
// OnLevelEnd with LEVEL_PLAYING.
void GameController::SetGameState(GAME_STATE state) {
  gameState = state;
  if (platform::Trace::On()) platform::Trace::Emit("game_state", {{"state", GameStateName(state)}});
}

void GameController::Reflect(platform::TypeBuilder<GameController>& t) {
  t.Field("levelText", &GameController::levelText)
      .Field("instructionsText", &GameController::instructionsText)
      .Field("killCount", &GameController::killCount)
      .Field("circleMaterial", &GameController::circleMaterial)
      .Field("waterMaterial", &GameController::waterMaterial)
      .Field("head1Material", &GameController::head1Material)
      .Field("head2Material", &GameController::head2Material)
      .Field("fogPlaneMaterial", &GameController::fogPlaneMaterial)
      .Field("hitParticlesMaterial", &GameController::hitParticlesMaterial)
      .Field("levelClearedPanel", &GameController::levelClearedPanel)
      .Field("levelFailedPanel", &GameController::levelFailedPanel)
      .Field("coinParticles", &GameController::coinParticles)
      .Field("buttons", &GameController::buttons)
      .Field("goalImage", &GameController::goalImage)
      .Field("touchGesture", &GameController::touchGesture)
      .Field("joystickTutorial", &GameController::joystickTutorial)
      .Field("placeHolder", &GameController::placeHolder)
      .Field("topBar", &GameController::topBar)
      .Field("crosshair", &GameController::crosshair)
      .Field("floatingPointPrefab", &GameController::floatingPointPrefab)
      .Field("hitGoldColor", &GameController::hitGoldColor)
      .Field("goldIcon", &GameController::goldIcon)
      .Field("levelData", &GameController::levelData)
      .Field("currLevelData", &GameController::currLevelData)
      .Field("currLevelGO", &GameController::currLevelGO)
      .Field("currLevelIndex", &GameController::currLevelIndex)
      .Field("currColorSet", &GameController::currColorSet)
      .Field("editorLevel", &GameController::editorLevel)
      .Field("endParticles", &GameController::endParticles)
      .Field("canvas", &GameController::canvas)
      .Field("mtc", &GameController::mtc)
      .Field("bounceSounds", &GameController::bounceSounds)
      .Field("deathSound", &GameController::deathSound)
      .Field("coinSound", &GameController::coinSound)
      .Field("levelClearSound", &GameController::levelClearSound)
      .Field("shootSound", &GameController::shootSound)
      .Field("levelFailedSound", &GameController::levelFailedSound)
      .Field("goldTarget", &GameController::goldTarget)
      .Field("onStart", &GameController::onStart)
      .Field("audioSources", &GameController::audioSources)
      .Field("coins", &GameController::coins)
      .Field("currLevelCoins", &GameController::currLevelCoins)
      .Field("coinText", &GameController::coinText)
      .Field("isMouseDown", &GameController::isMouseDown)
      .Field("canvasRectTransform", &GameController::canvasRectTransform)
      .Field("touchGestureRectTransform", &GameController::touchGestureRectTransform)
      .Field("finishLine", &GameController::finishLine)
      .Field("levelLength", &GameController::levelLength)
      .Field("normLevelIndex", &GameController::normLevelIndex)
      .Field("playerController", &GameController::playerController)
      .Field("gameState", &GameController::gameState)
      .Field("isFinished", &GameController::isFinished);
  t.Method("RestartLevel", &GameController::RestartLevel)
      .Method("OnLevelEnd", &GameController::OnLevelEnd)
      .Method("OnLevelFailed", &GameController::OnLevelFailed)
      .Method("GotoNextLevel", &GameController::GotoNextLevel)
      .Method("SaveScore", &GameController::SaveScore)
      .Method("AddScore", &GameController::AddScore)
      .Method("UpdateScore", &GameController::UpdateScore);
  // OnLevelFailed and OnLevelBonusCollected start these routines by string, so a name changed here
  // must change there too.
  t.Routine("ShowLevelClearedPanel", &GameController::ShowLevelClearedPanel)
      .Routine("ShowLevelFailedPanel", &GameController::ShowLevelFailedPanel)
      .Routine("FireConfetti", &GameController::FireConfetti);
}

}  // namespace game
