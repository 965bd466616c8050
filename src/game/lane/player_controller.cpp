/*
 * Carries one racer through jumping, landing, dying, falling and finishing. JumpStep filters and
 * shortens a request, Jump clamps it to the lane and starts a tween, and the tween's completion
 * calls Land, which takes the block found by a ray as currBlock and activates it. Both kinds of
 * death go through Die and then Teleport, a timed routine that puts the racer back on an earlier
 * block. OnPhysicsStep lowers a living racer that has no block underfoot and no running jump.
 * These paths share canMove, which a request or a death clears and Land or Teleport sets again.
 */
#include "lane/player_controller.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "camera/camera_controller.h"
#include "effects/audio_controller.h"
#include "effects/effect_controller.h"
#include "flow/game_controller.h"
#include "lane/ai_player_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "lane/lane_rules.h"
#include "platform/anim/animator.h"
#include "platform/content/content_limits.h"
#include "platform/content/type_registry.h"
#include "platform/core/trace.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"

namespace game {

using platform::Vec3;

namespace {
constexpr Vec3 kStandOffset = {0, 0.5f, 0};
constexpr float kJumpPower = 2.0f;
// Negative because Teleport adds it to the block index: a racer that dies on block 10 returns to
// 10 - 3 = 7.
constexpr int kReturnBlocks = -lane_rules::kReturnBlocks;
constexpr float kReturnDelay = lane_rules::kReturnDelaySeconds;
constexpr int kKnockBack = 3;
constexpr float kGravity = 9.81f;
// The racer looks for ground from just above its feet down to just past the pivot of the block it
// stands on (0.5 below its feet), so any block around its pivot holds it, dipping or sunk by 0.1.
constexpr float kFootProbeStart = 0.1f;
constexpr float kFootProbeLength = 0.7f;
// A jump count bound in content; no lane holds more blocks than a content file holds objects.
constexpr int kMaxJumpCount = static_cast<int>(platform::ContentLimits::kMaxObjects);
constexpr platform::ArgRange kJumpCounts{-kMaxJumpCount, kMaxJumpCount};
// Each racer sound's share of the racer's volume: the events that change the race sound loudest.
constexpr float kJumpVolume = 0.5f;
constexpr float kLandVolume = 0.7f;
constexpr float kPushVolume = 0.9f;
constexpr float kDeathVolume = 1.0f;
constexpr float kShatterVolume = 1.0f;

// Block 0 is a real block, so -1 marks a racer without one in the death trace.
int IndexOf(const platform::Ref<Block>& block) { return block ? block->index : -1; }
}  // namespace

void PlayerController::Reflect(platform::TypeBuilder<PlayerController>& t) {
  t.Field("onFirstMoveMade", &PlayerController::onFirstMoveMade)
      .Field("playerState", &PlayerController::playerState)
      .Field("currBlock", &PlayerController::currBlock)
      .Field("cameraIndex", &PlayerController::cameraIndex)
      .Field("easeType", &PlayerController::easeType)
      .Field("jumpDuration", &PlayerController::jumpDuration)
      .Field("blockManager", &PlayerController::blockManager)
      .Field("gameController", &PlayerController::gameController)
      .Field("effectController", &PlayerController::effectController)
      .Field("cameraController", &PlayerController::cameraController)
      .Field("rb", &PlayerController::rb)
      .Field("animator", &PlayerController::animator)
      .Field("skinnedMesh", &PlayerController::skinnedMesh)
      .Field("canMove", &PlayerController::canMove)
      .Field("firstMoveMade", &PlayerController::firstMoveMade)
      .Field("soundVolume", &PlayerController::soundVolume)
      .Field("audioController", &PlayerController::audioController)
      .Method("JumpStep", &PlayerController::JumpStep, kJumpCounts)
      .Method("Kill", &PlayerController::Kill)
      .Method("KillDeathTrigger", &PlayerController::KillDeathTrigger);
}

// Effects, audio and cameras are looked up on the game controller's own object. Without a game
// controller those three references keep the values they had.
void PlayerController::OnFirstFrame() {
  playerState = PLAYER_STATE::IDLE;
  gameController = GameController::instance();
  if (gameController) {
    effectController = gameController->object().Get<EffectController>();
    audioController = gameController->object().Get<AudioController>();
    cameraController = gameController->object().Get<CameraController>();
  }
  rb = object().Get<platform::RigidBody>();
  animator = object().Get<platform::Animator>();
}

void PlayerController::JumpStep(int nums) {
  // The first request passes even while canMove is false. Both flags are set before the handlers
  // run, so a handler that calls JumpStep takes the ordinary path and does not fire the event
  // again.
  if (!firstMoveMade) {
    canMove = firstMoveMade = true;
    if (!onFirstMoveMade.empty()) {
      onFirstMoveMade.Fire();
      // A handler may have used up or withdrawn the move, for example by starting a jump itself;
      // the original request is then dropped.
      if (!canMove) return;
    }
  } else if (!canMove) {
    return;
  }
  if (playerState == PLAYER_STATE::FINISHED) return;
  canMove = false;
  Jump(FixInput(nums));
}

int PlayerController::FixInput(int numJumps) {
  if (!currBlock || !blockManager) return numJumps;
  // In 64 bits: a count from content near the int range overflows i + numJumps.
  const int64_t room = int64_t{blockManager->GetLastIndex()} - currBlock->index;
  // On block 8 of a lane ending at 10, a request for 5 becomes 2; on the last block it becomes 0,
  // a hop in place. Backward counts are left to the clamp in Jump.
  return numJumps > room ? static_cast<int>(room) : numJumps;
}

void PlayerController::Jump(int nums) {
  if (!currBlock || !blockManager) return;  // not on a lane: nowhere to jump to
  const int from = currBlock->index;
  // Pushes back from near the start and bumps on the last block stay on the lane.
  const int to = static_cast<int>(
      std::clamp<int64_t>(int64_t{from} + nums, 0, std::max(0, blockManager->GetLastIndex())));
  // OnContactBegan reacts only in this state, so a racer can bump another from here until it
  // lands.
  playerState = PLAYER_STATE::JUMPING;
  const Vec3 target = blockManager->GetBlockPosition(to);
  if (animator) animator->SetTrigger("jump");
  PlaySound(audioController ? audioController->jumpSound : nullptr, kJumpVolume);
  // The ray has to go out before the tween moves the racer, while the block under the take-off is
  // still below it.
  if (Block* below = GetBlockBelow()) below->Reset();
  if (platform::Trace::On())
    platform::Trace::Emit("jump", {{"racer", TraceName()}, {"from", from}, {"to", to}});
  // The handle is kept because OnPhysicsStep must not apply a fall while this tween moves the
  // racer. The completion tests a Ref before calling Land, in case the racer is gone by then.
  jump_ =
      host()
          .tweens()
          .Jump(object(), target + kStandOffset, kJumpPower, 1, jumpDuration, false, platform::Space::Local)
          .OnComplete([self = platform::Ref<PlayerController>(this)] {
            if (self) self->Land();
          });
}

void PlayerController::Land() {
  // No block below (a lane built wrong): the racer keeps the block it last stood on.
  Block* below = GetBlockBelow();
  // currBlock and canMove are updated before Activate is called, so whatever the block does to the
  // racer starts from the new block.
  if (below) currBlock = below;
  canMove = true;
  if (below) {
    if (platform::Trace::On())
      platform::Trace::Emit("land", {{"racer", TraceName()},
                                     {"block", below->index},
                                     {"type", below->blockType}});
    PlaySound(audioController ? audioController->landSound : nullptr, kLandVolume);
    below->Activate();
  }
  if (animator) animator->SetTrigger("land");
  // The finish trigger can be entered before the jump ends, so FINISHED must survive the landing;
  // JumpStep refuses requests by it.
  if (playerState != PLAYER_STATE::FINISHED) playerState = PLAYER_STATE::IDLE;
}

Block* PlayerController::GetBlockBelow() {
  platform::RayHit hit;
  // Unlike the short probe in IsSupported, this ray starts one unit up and has no length limit, so
  // it also finds the block under a racer high in its jump.
  if (!host().physics().Raycast(object().position() + Vec3::Up(), Vec3::Down(), platform::kInfinity,
                                platform::LayerMask::Of("Block"), &hit))
    return nullptr;
  return hit.collider ? hit.collider->object().Get<Block>() : nullptr;
}

Block* PlayerController::GetBlockBehind(int num) {
  if (!currBlock || !blockManager) return nullptr;
  // The index stops at 0: three blocks behind block 2 is block 0, not -1.
  return blockManager->GetBlock(std::max(0, currBlock->index - num));
}

void PlayerController::Die() {
  canMove = false;
  // Keeps OnPhysicsStep from dropping the hidden racer until Teleport clears the flag.
  dead_ = true;
  if (skinnedMesh) skinnedMesh->SetEnabled(false);
  if (effectController) effectController->InstantiateDeathParticles(object().position() + kStandOffset);
  PlaySound(gameController ? gameController->deathSound : nullptr, kDeathVolume);
  if (platform::Trace::On())
    platform::Trace::Emit("death", {{"racer", TraceName()}, {"block", IndexOf(currBlock)}});
}

void PlayerController::PlayPushSound() {
  const auto* sounds = gameController ? &gameController->bounceSounds : nullptr;
  if (!sounds || sounds->empty()) return;
  // The remainder walks through the list: with 3 clips, successive pushes play 0, 1, 2, 0. The
  // return above also keeps an empty list from causing a division by zero.
  PlaySound((*sounds)[pushSounds_++ % sounds->size()], kPushVolume);
}

void PlayerController::PlayShatterSound() {
  PlaySound(audioController ? audioController->shatterSound : nullptr, kShatterVolume);
}

void PlayerController::PlaySound(const platform::AudioClip* clip, float volume) {
  // The event's share is multiplied by the racer's own: a landing at 0.7 with a soundVolume of 0.5
  // plays at 0.35.
  if (audioController) audioController->Play(clip, volume * soundVolume);
}

void PlayerController::Kill() {
  Die();
  StartRoutine(Teleport(kReturnBlocks, kReturnDelay, nullptr));
}

void PlayerController::KillDeathTrigger() {
  Die();
  // From here the callback below gives the cameras back. With the flag cleared,
  // HoldCamerasWhileFalling does not do so a second time after the return.
  heldCameras_ = false;
  platform::Ref<CameraController> cameras =
      gameController ? gameController->object().Get<CameraController>() : nullptr;
  if (cameras) cameras->SetTarget(nullptr, nullptr);
  // Teleport runs the callback last, after it has moved the racer, so the cameras take up the
  // racer at its return block and not where it died.
  StartRoutine(Teleport(kReturnBlocks, kReturnDelay,
                        [cameras, racer = platform::Ref<platform::SceneObject>(&object())] {
                          if (cameras) cameras->SetTarget(racer.get(), nullptr);
                        }));
}

// What follows the wait uses the racer's state at the return, not at the death: a bump during the
// delay may have changed currBlock, and the blocks are counted back from the new one.
platform::TimedRoutine PlayerController::Teleport(int nums, float delay, platform::Action callback) {
  co_await platform::Wait(delay);
  if (skinnedMesh) skinnedMesh->SetEnabled(true);
  // Dying within three blocks of the start returns the racer to block 0.
  Block* block =
      currBlock && blockManager ? blockManager->GetBlock(std::max(0, currBlock->index + nums)) : nullptr;
  // There is no further wait between here and SetPosition, so the racer is not left alive at the
  // place of death for a physics step. Without a block it comes back where it is.
  dead_ = false;
  fallSpeed_ = 0;
  if (block) {
    object().SetPosition(block->object().position() + kStandOffset);
    currBlock = block;
    if (platform::Trace::On())
      platform::Trace::Emit("respawn", {{"racer", TraceName()}, {"block", block->index}});
  }
  canMove = true;
  if (callback) callback();
}

void PlayerController::OnPhysicsStep() {
  // A fall needs a living racer on a lane, no running jump and nothing underfoot. IsSupported
  // stands last because it may cast a ray, which the cheaper tests can spare.
  if (dead_ || !blockManager || host().tweens().IsActive(jump_) || IsSupported()) {
    fallSpeed_ = 0;
    // While the racer is dead the cameras stay as they are; if a fall still holds them, the first
    // supported step after the return releases them.
    if (!dead_) HoldCamerasWhileFalling(false);
    return;
  }
  HoldCamerasWhileFalling(true);
  const float dt = platform::GameTime::kFixedStep;
  // Speed grows before the move, so the first step already lowers the racer: with a step of 0.02
  // s, for example, the speed becomes about 0.196 and the drop about 0.004.
  fallSpeed_ += kGravity * dt;
  object().SetPosition(object().position() - Vec3::Up() * (fallSpeed_ * dt));
}

// A death volume below takes over: it stops the following itself and starts it again on the return.
void PlayerController::HoldCamerasWhileFalling(bool falling) {
  if (!cameraController) return;
  // Only a racer the cameras are following may take them, so the fall of the other one does not
  // disturb the view or claim the cameras afterwards.
  if (falling && !heldCameras_ && cameraController->Follows(object())) {
    heldCameras_ = true;
    cameraController->SetTarget(nullptr, nullptr);
  } else if (!falling && heldCameras_) {
    heldCameras_ = false;
    // Once the level is no longer being played the hold is dropped without a new target, leaving
    // the cameras to whatever the end of the level set.
    if (gameController && gameController->gameState == GAME_STATE::LEVEL_PLAYING)
      cameraController->SetTarget(&object(), nullptr);
  }
}

bool PlayerController::IsSupported() {
  const Vec3 origin = object().position() + Vec3::Up() * kFootProbeStart;
  const platform::LayerMask blocks = platform::LayerMask::Of("Block");
  platform::PhysicsWorld& physics = host().physics();
  const uint64_t stamp = physics.LayerStamp(blocks);
  // The stored answer counts only while both the stamp and the origin match; supportKnown_ covers
  // the first call, when neither has been recorded.
  if (supportKnown_ && stamp == supportStamp_ && origin == supportOrigin_) return supported_;
  platform::RayHit hit;
  supported_ = physics.Raycast(origin, Vec3::Down(), kFootProbeLength, blocks, &hit);
  supportKnown_ = true;
  supportStamp_ = stamp;
  supportOrigin_ = origin;
  return supported_;
}

void PlayerController::OnTriggerEntered(platform::Collider& other) {
  if (other.object().tag() == "Finish") OnFinishBlock();
}

void PlayerController::OnFinishBlock() {
  if (platform::Trace::On()) platform::Trace::Emit("finish", {{"racer", TraceName()}});
  if (GameController* game = gameController.get()) {
    // The flag lives on the game controller, not on the racer: if the finish is already claimed
    // this arrival fails the level, otherwise it claims the finish and ends the level.
    if (game->isFinished) {
      game->OnLevelFailed();
    } else {
      game->isFinished = true;
      if (animator) animator->SetTrigger("dance");
      game->OnLevelEnd();
    }
  }
  playerState = PLAYER_STATE::FINISHED;
}

void PlayerController::Move() {}

void PlayerController::OnContactBegan(const platform::Contact& contact) {
  if (playerState != PLAYER_STATE::JUMPING) return;
  // Both bodies hear of the contact; the other collider is the one not on this racer.
  platform::Collider* other =
      contact.other && &contact.other->object() == &object() ? contact.self : contact.other;
  if (!other || other->object().tag() != "Player") return;
  // The old jump has to end before Jump(1) starts another, or two tweens would move the racer at
  // once.
  host().tweens().KillAll(object(), false);
  // In mid-air currBlock is still the take-off block. After leaving block 4 and bumping above
  // block 6, the racer must count from 6, so that Jump(1) leads to 7.
  if (Block* below = GetBlockBelow()) currBlock = below;
  Jump(1);
  PlayerController* bumped = other->object().Get<PlayerController>();
  Block* back = bumped ? bumped->GetBlockBehind(kKnockBack) : nullptr;
  if (!back) return;
  // The bumped racer is placed without a tween, so Land does not run for this move: currBlock must
  // be set here together with the position, and the block is not activated.
  bumped->currBlock = back;
  bumped->object().SetPosition(back->object().position() + kStandOffset);
}

const char* PlayerController::TraceName() const {
  return dynamic_cast<const AIPlayerController*>(this) ? "rival" : "player";
}

}  // namespace game
