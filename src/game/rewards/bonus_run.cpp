/*
 * Runs the bonus leap that follows a won level. The win stores the rival's distance from the
 * finish in lead_ and shows the texts beside the staircase. A press during LEVEL_BONUS only sets
 * pressed_; OnAfterFrame turns it into a leap onto the step that StepForLead picks for that
 * distance. Once leapt_ is set, further presses are ignored and the texts are hidden for good.
 */
#include "rewards/bonus_run.h"

#include <algorithm>
#include <vector>

#include "flow/game_controller.h"
#include "flow/level_generator.h"
#include "hud/text_controller.h"
#include "input/input_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "lane/player_controller.h"
#include "platform/anim/animator.h"
#include "platform/content/type_registry.h"
#include "platform/render/camera.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_engine.h"
#include "rewards/bonus_section.h"
#include "rewards/bonus_step.h"

namespace game {

namespace {

BonusSection* FindSection(const platform::Scene& scene) {
  // Nothing is cached: each call searches the roots in order and takes the first section found, so
  // it follows whichever level is in the scene now.
  for (platform::SceneObject* root : scene.roots())
    if (auto* section = root->GetInChildren<BonusSection>()) return section;
  return nullptr;
}

}  // namespace

// The texts that stand beside the staircase in its level.
template <typename F>
void ForEachBonusText(const platform::Scene& scene, F&& f) {
  // The level is the section's parent, and only its direct children are searched. Without a
  // section, or with one that has no parent, no text is visited.
  BonusSection* section = FindSection(scene);
  platform::SceneObject* level = section ? section->object().parent() : nullptr;
  if (!level) return;
  for (platform::SceneObject* child : level->children())
    if (auto* text = child->Get<TextController>()) f(*text);
}

void BonusRun::OnFirstFrame() {
  gameController = GameController::instance();
  if (InputController* hub = InputController::instance())
    hub->SubscribePointerDown(this, [this](platform::Vec2) { OnPointerDown(); });
  if (gameController) gameController->onLevelOver.Subscribe(this, [this](bool won) { OnLevelOver(won); });
  HideBonusText(false);
}

void BonusRun::OnLevelOver(bool won) {
  if (!won) return;
  // Measured at the win and stored, because the rival's block may change before the player
  // presses.
  lead_ = Lead();
  ShowBonusText();
}

// The cameras hold still from the finish on, so the text centred on the camera's x stays inside the
// view. Shown, it pulses through its own ShownEvents.
void BonusRun::ShowBonusText() {
  textShown_ = true;
  const platform::Camera* camera = platform::Camera::Main();
  ForEachBonusText(*object().scene(), [camera](TextController& text) {
    platform::SceneObject& o = text.object();
    if (camera) o.SetPosition({camera->object().position().x, o.position().y, o.position().z});
    o.SetLocalScale(o.localScale() * kBonusTextScale);
    o.SetActive(true);
  });
}

void BonusRun::HideBonusText(bool forGood) {
  textShown_ = false;
  ForEachBonusText(*object().scene(), [forGood](TextController& text) {
    if (forGood) {
      text.StopPulse();
      text.SwitchToBonusMode();
    }
    text.object().SetActive(false);
  });
}

void BonusRun::OnPointerDown() {
  // The press is only noted here. OnAfterFrame checks the state again before leaping, as it may
  // have changed in between.
  if (gameController && gameController->gameState == GAME_STATE::LEVEL_BONUS && !leapt_) pressed_ = true;
}

void BonusRun::OnAfterFrame() {
  if (pressed_) {
    pressed_ = false;
    if (gameController && gameController->gameState == GAME_STATE::LEVEL_BONUS) Leap();
  }
  // Runs after the leap above, so the text goes in the same frame. It also means the state must be
  // LEVEL_BONUS by the first pass after the win for the text to stay.
  if (textShown_ && (leapt_ || !gameController || gameController->gameState != GAME_STATE::LEVEL_BONUS))
    HideBonusText(true);
}

void BonusRun::Leap() {
  BonusSection* section = FindSection(*object().scene());
  BonusStep* step = section ? StepForLead(*section, lead_) : nullptr;
  PlayerController* player = gameController->playerController.get();
  // leapt_ is set only past this point, so a press that finds no step or player does not use up
  // the leap.
  if (!step || !player) return;
  leapt_ = true;
  // Whatever the racer was doing (landing on the finish, a hop in place) gives way to the leap.
  platform::SceneObject& racer = player->object();
  // Must come before the new Jump, since it ends the racer's tweens and would end the leap too.
  host().tweens().KillAll(racer, false);
  player->playerState = PLAYER_STATE::FINISHED;  // so later presses do not hop it back to the lane
  // Half the step's height raises the target from its middle to its top: a step 2 high at y 3 is
  // landed on at y 4.
  const platform::Vec3 top = step->object().position() + platform::Vec3{0, section->stepDims.y * 0.5f, 0};
  host().tweens().Jump(racer, top, leapPower, 1, leapDuration);
  if (auto* animator = racer.Get<platform::Animator>()) animator->SetTrigger("jump");
  gameController->OnLevelBonusCollected(step);
}

// Blocks between the rival and the finish; the whole lane when the rival stands on none.
int32_t BonusRun::Lead() const {
  PlayerController* player = gameController->playerController.get();
  BlockManager* lane = player ? player->blockManager.get() : nullptr;
  if (!lane) return 0;
  const int32_t last = lane->GetLastIndex();
  LevelGenerator* generator = LevelGenerator::instance();
  PlayerController* rival = generator ? generator->aiBoy.get() : nullptr;
  const int32_t rivalAt = rival && rival->currBlock ? rival->currBlock->index : 0;
  // With the last block at 20 and the rival on 14 the lead is 6; a rival past the end still gives
  // 0.
  return std::max(0, last - rivalAt);
}

BonusStep* BonusRun::StepForLead(const BonusSection& section, int32_t lead) const {
  // Steps keep the order of the section's children, so the first one answers to the smallest lead.
  std::vector<BonusStep*> steps;
  for (platform::SceneObject* child : section.object().children())
    if (auto* step = child->Get<BonusStep>()) steps.push_back(step);
  if (steps.empty()) return nullptr;
  // At least 1, so a zero or negative setting cannot divide by zero or reverse the order.
  const int32_t per = std::max(1, blocksPerStep);
  // With 3 blocks per step, leads 1 to 3 give step 0 and 4 to 6 give step 1. The clamp turns the
  // -1 of a zero lead at 1 block per step into 0, and sends leads beyond the staircase to its last
  // step.
  const int32_t index = std::clamp((lead - 1) / per, 0, static_cast<int32_t>(steps.size()) - 1);
  return steps[static_cast<size_t>(index)];
}

void BonusRun::Reflect(platform::TypeBuilder<BonusRun>& t) {
  t.Field("blocksPerStep", &BonusRun::blocksPerStep)
      .Field("leapDuration", &BonusRun::leapDuration)
      .Field("leapPower", &BonusRun::leapPower);
}

}  // namespace game
