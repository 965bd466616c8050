/*
 * Applies a block's effect when a racer lands and runs the Broken kind's shake, shatter and
 * return. Activate records the rest position before anything moves, then hands the racer found
 * above to ApplyKind. For a Broken block a tween sequence ends in OnShakeDone, which either puts
 * the block back or shatters it and starts Reactivate. Each way back goes to the position Activate
 * recorded.
 */
#include "lane/block.h"

#include "common/util.h"
#include "lane/lane_rules.h"
#include "lane/player_controller.h"
#include "platform/content/type_registry.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_engine.h"

namespace game {

using platform::Vec3;

namespace {
constexpr float kDip = 0.1f;
using lane_rules::kDipSeconds;
constexpr float kRestoreSeconds = 2.0f;
constexpr float kFragmentPush = 5.0f;
}  // namespace

void Block::Reflect(platform::TypeBuilder<Block>& t) {
  t.Field("index", &Block::index)
      .Field("empty", &Block::empty)
      .Field("blockType", &Block::blockType)
      .Field("cubeFracturedPrefab", &Block::cubeFracturedPrefab)
      .Field("originalPosition", &Block::originalPosition)
      .Method("Activate", &Block::Activate)
      .Method("Reset", &Block::Reset);
}

void Block::Activate() {
  originalPosition = object().position();
  // Two yoyo loops take the block down by kDip and up again. Broken is left out because its
  // sequence makes its own dip on the same axis.
  if (blockType != BlockType::Broken) {
    host()
        .tweens()
        .MoveY(object(), originalPosition.y - kDip, kDipSeconds)
        .SetLoops(2, platform::LoopMode::Yoyo);
  }
  ApplyKind(GetPlayerAbove());
}

void Block::ApplyKind(PlayerController* racer) {
  // Handled before the racer test, so the shake starts even if the ray met nobody; who is above
  // matters only when it ends.
  if (blockType == BlockType::Broken) {
    StartBrokenSequence();
    return;
  }
  if (!racer) return;
  // Empty, Jumper and Bonus match neither branch, as their push is 0. Minus_2 calls JumpStep(-2),
  // which sends the racer back two blocks.
  if (Kills(blockType)) {
    racer->Kill();
  } else if (const int push = PushDistance(blockType)) {
    racer->PlayPushSound();
    racer->JumpStep(push);
  }
}

void Block::Reset() {
  // A block that was never activated has no sequence and no recorded position yet, so moving it
  // would misplace it.
  if (blockType != BlockType::Broken || currSequence.IsNone()) return;
  host().tweens().Kill(currSequence, false);
  object().SetPosition(originalPosition);
}

PlayerController* Block::GetPlayerAbove() {
  platform::RayHit hit;
  // The ray has no length limit, so a racer still in the air over the block counts as above it.
  if (!host().physics().Raycast(object().position(), Vec3::Up(), platform::kInfinity,
                                platform::LayerMask::Of("Player"), &hit))
    return nullptr;
  return hit.collider ? hit.collider->object().Get<PlayerController>() : nullptr;
}

void Block::StartBrokenSequence() {
  auto& tweens = host().tweens();
  currSequence = tweens.NewSequence();
  // The shake is appended, so it begins after the dip. The callback holds a Ref because the block
  // may be gone by the time the sequence ends.
  currSequence.Append(tweens.MoveY(object(), originalPosition.y - kDip, kDipSeconds))
      .Append(tweens.Shake(object(), lane_rules::kBrokenShakeSeconds, {0.1f, 0, 0.1f}, 20, 90, false, false)
                  .SetEase(platform::Ease::InExpo))
      .OnComplete([self = platform::Ref<Block>(this)] {
        if (self) self->OnShakeDone();
      });
}

void Block::OnShakeDone() {
  // Looks again instead of keeping the racer from the landing, since that one may have jumped off
  // during the shake.
  PlayerController* racer = GetPlayerAbove();
  if (!racer) {
    object().SetPosition(originalPosition);
    return;
  }
  racer->canMove = false;
  racer->PlayShatterSound();
  Orvela::Util::HideMeshRecursively(object());
  Fracture(&object());
  StartRoutine(Reactivate(racer));
}

void Block::Fracture(platform::SceneObject* /*cube*/) {
  if (!cubeFracturedPrefab) return;  // a Broken block without a broken look just vanishes
  platform::SceneObject& copy = host().scene().Instantiate(*cubeFracturedPrefab);
  copy.SetPosition(object().position());
  copy.SetRotation(object().rotation());
  copy.SetLocalScale(object().localScale());
  auto& rng = platform::Rng();
  for (platform::SceneObject* fragment : copy.children()) {
    auto& body = fragment->Add<platform::RigidBody>();
    const float a = rng.Range(-1.0f, 1.0f);
    const float b = rng.Range(-1.0f, 1.0f);
    // Each fragment gets a random sideways impulse of up to 5 per axis and none upward: a = 0.5
    // gives 2.5 along x.
    body.AddForce({kFragmentPush * a, 0, kFragmentPush * b}, platform::ForceMode::Impulse);
    body.AddTorque(rng.OnUnitSphere() * kFragmentPush, platform::ForceMode::Impulse);
  }
}

platform::TimedRoutine Block::Reactivate(PlayerController* /*playerController*/) {
  co_await platform::Wait(kRestoreSeconds);
  Orvela::Util::ShowMeshRecursively(object());
  object().SetPosition(originalPosition);
  Reset();
}

}  // namespace game
