// The runner's jumps: the hop off its surface, and the flight onto another surface it sees ahead.

#include <algorithm>
#include <cmath>

#include "common/util.h"
#include "platform/anim/animator.h"
#include "platform/core/random.h"
#include "platform/core/trace.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"
#include "wallrunner/npc_controller.h"
#include "wallrunner/surface.h"

namespace game {

using platform::Vec3;

namespace {
constexpr float kLookAheadLock = 1;
constexpr float kHopLock = 0.1f;
constexpr float kDustTime = 0.1f;
constexpr float kObstacleProbeRadius = 1;
constexpr float kFlightArc = 2;
// The flight's duration maps its length from this shortest flight up to jumpRange.
constexpr float kShortFlight = 2;

const Surface* SurfaceOf(const platform::RayHit& hit) {
  return hit.collider ? hit.collider->object().Get<Surface>() : nullptr;
}
}  // namespace

void NPCController::RandomHopTick(float dt) {
  randomJumpTimer += dt;
  if (randomJumpTimer < randomJumpTime) return;
  if (platform::Rng().Value() < randomJumpChance) Jump();
  randomJumpTimer = 0;
}

void NPCController::LookAheadForSurface() {
  platform::RayHit hit;
  const Vec3 head = object().position() + Up() * (halfHeight + headRayOffset);
  if (!host().physics().Raycast(head, Forward(), aiJumpRange, platform::LayerMask::Of("Surface"), &hit) ||
      jumpLock)
    return;
  const Surface* seen = SurfaceOf(hit);
  if (!seen || currSurfaceIndex >= seen->index) return;
  if (platform::Rng().Value() < intelligence)
    Jump();
  else
    StartRoutine(JumpLock(kLookAheadLock));
}

void NPCController::LookAheadForObstacle() {
  const Vec3 chest = object().position() + Up() * halfHeight;
  if (host().physics().SphereCast(chest, kObstacleProbeRadius, Forward(), obstacleJumpDistance,
                                  platform::LayerMask::Of("Obstacle"), nullptr) &&
      !jumpLock)
    Jump();
}

void NPCController::SearchForSurface(float probeDistance) {
  if (isGrounded || jumping || probeDistance < jumpSafetyDistance) return;
  platform::RayHit hit;
  const Vec3 chest = object().position() + Up() * halfHeight;
  if (!host().physics().Raycast(chest, Forward(), jumpRange, platform::LayerMask::Of("Surface"), &hit))
    return;
  const Surface* target = SurfaceOf(hit);
  if (!target || target->index == currSurfaceIndex) return;
  if (platform::Trace::On())
    platform::Trace::Emit(
        "runner_jump",
        {{"runner", object().name()}, {"kind", "wall"}, {"from", currSurfaceIndex}, {"to", target->index}});
  JumpToWall(hit.point, hit.normal);
}

void NPCController::ApplyPendingHop() {
  if (!jump) return;
  if (animator) animator->SetBool("jump", true);
  if (rb) rb->AddForce(Up() * jumpSpeed, platform::ForceMode::Impulse);
  jump = false;
}

void NPCController::Jump() {
  if (!isGrounded || state != NPC_STATE::PLAY) return;
  isGrounded = false;
  jump = true;
  StartRoutine(JumpLock(kHopLock));
  StartRoutine(JumpDustRoutine());
  if (platform::Trace::On())
    platform::Trace::Emit("runner_jump",
                          {{"runner", object().name()}, {"kind", "hop"}, {"surface", currSurfaceIndex}});
}

platform::TimedRoutine NPCController::JumpLock(float duration) {
  jumpLock = true;
  co_await platform::Wait(duration);
  jumpLock = false;
}

platform::TimedRoutine NPCController::JumpDustRoutine() {
  if (dustTrailParticles) dustTrailParticles->Play();
  co_await platform::Wait(kDustTime);
  if (dustTrailParticles) dustTrailParticles->Stop();
}

void NPCController::JumpToWall(Vec3 point, Vec3 normal) {
  if (rb) {
    rb->SetVelocity(Vec3{});
    rb->SetKinematic(true);
  }
  jumping = true;
  const int slot = nextFlight_;
  nextFlight_ = (nextFlight_ + 1) % static_cast<int>(flights_.size());
  Flight& f = flights_[slot];
  f.orgPos = object().position();
  f.orgRot = object().rotation();
  f.dstPos = point + normal * halfHeight;
  const Vec3 right = object().rotation() * Vec3::Right();
  f.dstRot = platform::LookRotation(platform::Cross(right, normal), normal);
  f.normal = normal;
  f.time = FlightTime(platform::Distance(f.orgPos, f.dstPos));
  f.deltaTime = 0;
  f.t = 0;
  liveFlight_ = slot;
  if (trailParticles) trailParticles->Play();
  if (animator) animator->SetBool("fly", true);
  const platform::Ref<NPCController> self(this);
  host()
      .tweens()
      .Jump(object(), f.dstPos, kFlightArc, 1, f.time, false)
      .OnUpdate([self, slot] {
        if (self) self->FlightUpdate(slot);
      })
      .OnComplete([self, slot] {
        if (self) self->Land(slot);
      });
}

// A jumpRange of 2 leaves the mapping no span to map over: every flight then takes the longest duration
// rather than an infinite or undefined one.
float NPCController::FlightTime(float length) const {
  const float time = std::fabs(
      Orvela::Util::Remap(length, kShortFlight, jumpRange, jumpLandingSpeedMax, jumpLandingSpeedMin));
  return std::isfinite(time) ? time : std::fabs(jumpLandingSpeedMax);
}

// The tween is only the flight's clock: the runner goes the straight line at an even pace.
void NPCController::FlightUpdate(int slot) {
  Flight& f = flights_[slot];
  f.deltaTime += host().time().deltaTime;
  f.t = f.time > 0 ? f.deltaTime / f.time : 1;  // a flight of no duration is over at once
  const float t = std::clamp(f.t, 0.0f, 1.0f);
  object().SetPosition(f.orgPos + (f.dstPos - f.orgPos) * t);
  object().SetRotation(platform::Slerp(f.orgRot, f.dstRot, t));
}

void NPCController::Land(int slot) {
  const Flight& f = flights_[slot];
  myNormal = f.normal;
  if (rb) rb->SetKinematic(false);
  jumping = false;
  if (liveFlight_ == slot) liveFlight_ = -1;
  Orient();
  if (trailParticles) trailParticles->Stop();
  if (animator) {
    animator->SetBool("jump", false);
    animator->SetBool("fly", false);
  }
  if (platform::Trace::On()) {
    // Rounded: the flight's rotation leaves float dust on the normal that says nothing.
    auto round = [](float v) { return std::round(v * 1e4f) / 1e4f + 0.0f; };  // + 0: no "-0.0"
    platform::Trace::Emit(
        "runner_land",
        {{"runner", object().name()}, {"normal", platform::Vec3{round(f.normal.x), round(f.normal.y), round(f.normal.z)}}});
  }
}

// In flight the frame shows the flight's turn towards the target surface, not the orientation step's
// (which still follows the surface left behind until the landing).
void NPCController::OnAfterFrame() {
  if (liveFlight_ < 0 || !jumping) return;
  const Flight& f = flights_[liveFlight_];
  object().SetRotation(platform::Slerp(f.orgRot, f.dstRot, std::clamp(f.t, 0.0f, 1.0f)));
}

}  // namespace game
