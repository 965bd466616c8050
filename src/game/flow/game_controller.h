#pragma once
// The single controller of the race scene: game state, the player's saved progress and the choice of
// level, the level and coin labels, the first-press gate, the level build and the end-of-level sequences.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/handler_list.h"
#include "common/singleton_behaviour.h"
#include "flow/game_state.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/core/inplace_function.h"
#include "platform/core/math.h"
#include "platform/routine/timed_routine.h"
#include "platform/scene/object.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"

namespace platform {
class TextLabel;
class Material;
class UiImage;
class UiRect;
class Canvas;
class AudioClip;
class AudioSource;
}  // namespace platform

namespace game {

class LevelData;
class ColorSet;
class PlayerController;
class MotivationTextController;
class BonusStep;

class GameController : public Orvela::SingletonBehaviour<GameController> {
 public:
  static constexpr const char* kTypeName = "GameController";
  /// Copies made of the coin burst template for its pool.
  static constexpr int kCoinParticlePoolSize = 8;
  /// The screen darkens over this long before a reload that waits, and clears over as long after
  /// every load; the reload's own time does not change.
  static constexpr float kFadeSeconds = 0.4f;
  static constexpr float kNextLevelDelay = 2.9f;

  GameController() = default;
  GameController(const GameController&) = default;

  void OnCreate() override;
  void OnFrame() override;

  /// Copies the level template in, numbers the player's lane and has the rival's lane built beside it.
  void BuildLevel(const LevelData& level);
  /// Loads "Main" again at once (a control on the failed panel).
  void RestartLevel();
  /// The player arrived first: progress saved, confetti, cleared panel. Only while LEVEL_PLAYING.
  void OnLevelEnd();
  /// The player arrived after the rival: retry marked, failed panel. Once per level.
  void OnLevelFailed();
  /// Loads "Main" 2.9 s from now (a control on the cleared panel).
  void GotoNextLevel();
  /// Writes coins + currLevelCoins to "coins", saturated at the 32-bit maximum.
  void SaveScore();

  /// During LEVEL_BONUS only: the cleared panel is shown again 1 s from now with the level term of the
  /// reward multiplied by the step's number, with a second confetti.
  void OnLevelBonusCollected(BonusStep* bonusStep);

  /// Waits 1 s, shows the cleared panel with the reward for bonusIndex and saves the coin total.
  platform::TimedRoutine ShowLevelClearedPanel(int32_t bonusIndex);
  /// Waits 0.8 s and shows the failed panel.
  platform::TimedRoutine ShowLevelFailedPanel();
  /// On the next frame, spawns the confetti 4 units in front of the main camera for 3 s.
  platform::TimedRoutine FireConfetti();

  /// Coin burst from the pool at position, with the coin sound; nothing without a pool.
  void InstantiateCoinParticles(platform::Vec3 position);
  /// Puts the tap hint over a world point.
  void PlaceTapGesture(platform::Vec3 position);
  /// A coin reached the icon: pulse, one more coin, label updated.
  void OnCoinCollected(platform::SceneObject* coin);
  /// Adds score to this level's coins and updates the label.
  void AddScore(int32_t score);
  /// The coin label shows coins + currLevelCoins.
  void UpdateScore();
  /// A floating "+value" over a world point that flies to the coin icon and adds value.
  void InitFloatingPoint(platform::Vec3 position, int32_t value);

  /// The coins a won level gives: trunc(10^(log2.5(counter + 1))) * (bonusIndex + 1) + 10, in 32-bit
  /// float maths, saturated at the 32-bit maximum. levelCounter is the counter after the win.
  static int32_t LevelReward(int32_t levelCounter, int32_t bonusIndex);

  /// Changes gameState and traces the change.
  void SetGameState(GAME_STATE state);

  platform::Ref<platform::TextLabel> levelText;
  platform::Ref<platform::TextLabel> instructionsText;
  platform::Ref<platform::TextLabel> killCount;
  const platform::Material* circleMaterial = nullptr;
  const platform::Material* waterMaterial = nullptr;
  const platform::Material* head1Material = nullptr;
  const platform::Material* head2Material = nullptr;
  const platform::Material* fogPlaneMaterial = nullptr;
  const platform::Material* hitParticlesMaterial = nullptr;
  platform::Ref<platform::SceneObject> levelClearedPanel;
  platform::Ref<platform::SceneObject> levelFailedPanel;
  const platform::ObjectTemplate* coinParticles = nullptr;
  platform::Ref<platform::SceneObject> buttons;
  platform::Ref<platform::UiImage> goalImage;
  platform::Ref<platform::SceneObject> touchGesture;
  platform::Ref<platform::SceneObject> joystickTutorial;
  platform::Ref<platform::SceneObject> placeHolder;
  platform::Ref<platform::SceneObject> topBar;
  platform::Ref<platform::SceneObject> crosshair;
  const platform::ObjectTemplate* floatingPointPrefab = nullptr;
  platform::ColorPair hitGoldColor;
  platform::Ref<platform::SceneObject> goldIcon;
  std::vector<const LevelData*> levelData;
  std::shared_ptr<LevelData> currLevelData;
  platform::Ref<platform::SceneObject> currLevelGO;
  int32_t currLevelIndex = 0;
  const ColorSet* currColorSet = nullptr;
  int32_t editorLevel = -1;
  const platform::ObjectTemplate* endParticles = nullptr;
  platform::Ref<platform::Canvas> canvas;
  platform::Ref<MotivationTextController> mtc;
  std::vector<const platform::AudioClip*> bounceSounds;
  const platform::AudioClip* deathSound = nullptr;
  const platform::AudioClip* coinSound = nullptr;
  const platform::AudioClip* levelClearSound = nullptr;
  const platform::AudioClip* shootSound = nullptr;
  const platform::AudioClip* levelFailedSound = nullptr;
  platform::Ref<platform::SceneObject> goldTarget;
  HandlerList<void()> onStart;
  /// Fired in the frame the level is decided, right after the state changes: true when won. Not scene
  /// data: behaviours subscribe before their first frame.
  HandlerList<void(bool)> onLevelOver;
  std::vector<platform::Ref<platform::AudioSource>> audioSources;
  int32_t coins = 0;
  int32_t currLevelCoins = 0;
  platform::Ref<platform::TextLabel> coinText;
  bool isMouseDown = false;
  platform::Ref<platform::UiRect> canvasRectTransform;
  platform::Ref<platform::UiRect> touchGestureRectTransform;
  platform::Ref<platform::SceneObject> finishLine;
  float levelLength = 0;
  int32_t normLevelIndex = -1;
  platform::Ref<PlayerController> playerController;
  GAME_STATE gameState = GAME_STATE::LEVEL_START;
  bool isFinished = false;

  static void Reflect(platform::TypeBuilder<GameController>& t);

 private:
  int32_t GetRandomLevelIndex();
  void ChooseLevel();
  /// Starts reading the templates of the levels the next load of Main may choose (ChooseLevel's rule,
  /// with every listed level standing for a random draw), so that the load only copies one.
  void PrefetchNextLevels();
  /// Builds at most one prefetched template whose file has been parsed: a frame of room, not the load's.
  void AdvancePrefetch();
  void FetchCollaborators();
  void ApplyTheme();
  void ShowNotSavedNotice();
  void CreateCoinParticlePool();
  void OnDown(platform::Vec3 position);
  void OnUp(platform::Vec3 position);
  void ShowPanel(platform::SceneObject* panel, std::string_view name);
  void HoldCameras();
  void PulseGold();
  /// Plays clip once at full volume on the first of audioSources.
  void PlaySound(const platform::AudioClip* clip);
  platform::Vec2 ScreenPlacement(platform::Vec3 worldPoint) const;
  platform::TimedRoutine GotoNextLevelCoroutine();
  platform::TimedRoutine FadeOutBeforeReload();
  /// Tweens the renderer's screen tint's alpha.
  void FadeScreen(float to);
  platform::TimedRoutine PulseGoldCoroutine(int32_t value, platform::Ref<platform::SceneObject> temp);
  platform::TimedRoutine DisableCoroutine(platform::Ref<platform::SceneObject> obj, float delay);

  // The build's own copy of the level; the rival shares its avoid list.
  std::shared_ptr<LevelData> buildLevelData_;
  // A level the program was opened to play (a shared race's): it leaves the player's progress alone.
  bool guestLevel_ = false;
  // The counter this race was chosen on (currLevelIndex moves on with a win).
  int32_t raceCounter_ = 0;
  // Level assets whose templates are being read for the next load, in the order they are built.
  std::vector<const LevelData*> prefetching_;
};

}  // namespace game
