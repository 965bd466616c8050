#pragma once
// One racer on its lane: jumps from block to block on request, lands and activates the block below,
// dies and comes back three blocks behind, finishes at the "Finish" trigger, and knocks back the other
// racer when it bumps into it mid-jump. The player's racer uses it as is; the rival derives from it.

#include <cstdint>
#include <vector>

#include "common/handler_list.h"
#include "lane/lane_rules.h"
#include "lane/player_state.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/core/inplace_function.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"

namespace platform {
class Animator;
class AudioClip;
class RigidBody;
class SkinnedMeshRenderer;
}  // namespace platform

namespace game {

class Block;
class BlockManager;
class GameController;
class EffectController;
class AudioController;
class CameraController;

class PlayerController : public platform::Behaviour {
 public:
  HandlerList<void()> onFirstMoveMade;
  PLAYER_STATE playerState = PLAYER_STATE::IDLE;
  platform::Ref<Block> currBlock;
  int32_t cameraIndex = 0;
  platform::Ease easeType = platform::kDefaultEase;
  float jumpDuration = lane_rules::kJumpSeconds;
  platform::Ref<BlockManager> blockManager;

 protected:
  platform::Ref<GameController> gameController;

 private:
  platform::Ref<EffectController> effectController;
  platform::Ref<AudioController> audioController;
  platform::Ref<CameraController> cameraController;
  platform::Ref<platform::RigidBody> rb;

 protected:
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::SkinnedMeshRenderer> skinnedMesh;

 public:
  bool canMove = false;
  bool firstMoveMade = false;
  /// Scales every sound of this racer: the rival's are quieter than the player's.
  float soundVolume = 1;

  /// A death volume caught the racer: dies, and the cameras stop following until it is back.
  virtual void KillDeathTrigger();

 protected:
  /// The racer reached the finish: the player's arrival decides the level.
  virtual void OnFinishBlock();

 public:
  /// Does nothing here; the rival decides its own moves.
  virtual void Move();

  /// A request to jump nums blocks (negative: back); dropped while the racer cannot move.
  void JumpStep(int nums);
  /// Jumps nums blocks from the current block, whatever canMove says.
  void Jump(int nums);
  /// Dies on the spot and comes back three blocks behind after a pause.
  void Kill();
  /// The block under the racer pushes it on or back.
  void PlayPushSound();
  /// The block under the racer shatters.
  void PlayShatterSound();

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void OnContactBegan(const platform::Contact& contact) override;

  static void Reflect(platform::TypeBuilder<PlayerController>& t);

 protected:
  /// Shortens a forward jump so that it ends on the lane's last block at the farthest.
  int FixInput(int numJumps);
  /// The block under the racer, or nullptr.
  Block* GetBlockBelow();
  /// "player" or "rival", as the trace names racers.
  const char* TraceName() const;

 private:
  void Land();
  void Die();
  void PlaySound(const platform::AudioClip* clip, float volume);
  Block* GetBlockBehind(int num);
  platform::TimedRoutine Teleport(int nums, float delay, platform::Action callback);
  /// Something of the lane is right under the racer's feet.
  bool IsSupported();
  /// A falling racer is not followed down: the cameras hold until it stands again.
  void HoldCamerasWhileFalling(bool falling);

  // The body is kinematic, so nothing makes the racer fall by itself: these carry the drop of a racer
  // whose block shattered under it, until a death volume takes it.
  platform::Tween jump_;
  uint32_t pushSounds_ = 0;  // pushes so far: successive pushes take the bounce clips in turn
  bool dead_ = false;
  float fallSpeed_ = 0;
  bool heldCameras_ = false;  // the cameras stopped following this racer's fall
  // The last support answer holds while the racer's probe starts at the same point and no block
  // collider joined, left, moved or changed: a racer standing still casts no ray.
  bool supportKnown_ = false;
  bool supported_ = false;
  uint64_t supportStamp_ = 0;
  platform::Vec3 supportOrigin_;
};

}  // namespace game
