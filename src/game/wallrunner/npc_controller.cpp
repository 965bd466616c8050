/*
 * Drives the runner from two loops that share isGrounded and surfaceNormal. The frame loop looks
 * ahead, probes the ground, eases myNormal towards the surface and turns the body to it; the
 * physics loop then uses that result to set velocity and gravity. Both loops idle until the level
 * has started. Triggers and contacts move the state on to the dance, the finish or death, and
 * ranks on the game controller's object decide how an arrival is celebrated.
 */
#include "wallrunner/npc_controller.h"

#include <algorithm>

#include "flow/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/content/type_registry.h"
#include "platform/core/trace.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/host.h"
#include "wallrunner/rank_controller.h"
#include "wallrunner/surface.h"

namespace game {

using platform::Vec3;

namespace {
// A fixed push into the surface, in units per second, that keeps a grounded runner pressed to it.
constexpr float kSurfacePush = 10;
// Freeze position Z and rotation X, Y and Z: the dancer stays on the finish line.
constexpr int32_t kDanceConstraints =
    platform::RigidBody::kFreezePositionZ | platform::RigidBody::kFreezeRotation;
}  // namespace

void NPCController::Reflect(platform::TypeBuilder<NPCController>& t) {
  t.Field("animator", &NPCController::animator)
      .Field("trailParticles", &NPCController::trailParticles)
      .Field("dustTrailParticles", &NPCController::dustTrailParticles)
      .Field("intelligence", &NPCController::intelligence)
      .Field("randomJumpChance", &NPCController::randomJumpChance)
      .Field("randomJumpTime", &NPCController::randomJumpTime)
      .Field("randomJumpTimer", &NPCController::randomJumpTimer)
      .Field("moveSpeed", &NPCController::moveSpeed)
      .Field("lerpSpeed", &NPCController::lerpSpeed)
      .Field("gravity", &NPCController::gravity)
      .Field("jumpSafetyDistance", &NPCController::jumpSafetyDistance)
      .Field("jumpLandingSpeedMin", &NPCController::jumpLandingSpeedMin)
      .Field("jumpLandingSpeedMax", &NPCController::jumpLandingSpeedMax)
      .Field("headRayOffset", &NPCController::headRayOffset)
      .Field("obstacleJumpDistance", &NPCController::obstacleJumpDistance)
      .Field("isGrounded", &NPCController::isGrounded)
      .Field("halfHeight", &NPCController::halfHeight)
      .Field("deltaGround", &NPCController::deltaGround)
      .Field("jumpSpeed", &NPCController::jumpSpeed)
      .Field("jumpRange", &NPCController::jumpRange)
      .Field("aiJumpRange", &NPCController::aiJumpRange)
      .Field("surfaceNormal", &NPCController::surfaceNormal)
      .Field("myNormal", &NPCController::myNormal)
      .Field("jump", &NPCController::jump)
      .Field("jumping", &NPCController::jumping)
      .Field("jumpLock", &NPCController::jumpLock)
      .Field("rb", &NPCController::rb)
      .Field("gameController", &NPCController::gameController)
      .Field("currSurfaceIndex", &NPCController::currSurfaceIndex)
      .Field("state", &NPCController::state);
}

Vec3 NPCController::Up() const { return object().rotation() * Vec3::Up(); }
Vec3 NPCController::Forward() const { return object().forward(); }

void NPCController::OnFirstFrame() {
  gameController = GameController::instance();
  rb = object().Get<platform::RigidBody>();
  if (trailParticles) trailParticles->Stop();
  if (dustTrailParticles) dustTrailParticles->Stop();
  // Half the capsule's scaled height: a height of 2 at scale 1.5 gives 1.5. Without a capsule the
  // field keeps its value.
  if (auto* capsule = object().Get<platform::CapsuleCollider>())
    halfHeight = capsule->height() * object().localScale().y * 0.5f;
  // Starting from the placed rotation keeps the runner from swinging round from a zero normal.
  myNormal = Up();
  if (gameController)
    gameController->onStart.Subscribe(&object(), [self = platform::Ref<NPCController>(this)] {
      // The reference is tested because the runner may be gone when the level starts.
      if (self && self->animator) self->animator->SetTrigger("run");
    });
}

// Without a GameController the runner never starts: the course is missing its level.
bool NPCController::Waiting() const {
  return !gameController || gameController->gameState == GAME_STATE::LEVEL_START;
}

void NPCController::OnPhysicsStep() {
  if (Waiting() || !rb) return;
  if (isGrounded) {
    if (state != NPC_STATE::DEATH) rb->SetVelocity(Forward() * moveSpeed);
    // Added to the fresh run velocity, so the push does not build up from step to step while
    // running.
    rb->SetVelocity(rb->velocity() - surfaceNormal * kSurfacePush);
    if (animator) animator->SetBool("jump", false);
    return;
  }
  const Vec3 up = Up();
  // Keeps the speed along the runner's own up axis, so a hop rises and falls freely, and replaces
  // the rest with the run speed.
  rb->SetVelocity(up * Dot(rb->velocity(), up) + Forward() * moveSpeed);
  rb->AddForce(-surfaceNormal * gravity, platform::ForceMode::Acceleration);
}

void NPCController::OnFrame() {
  if (Waiting()) return;
  const float dt = host().time().deltaTime;
  RandomHopTick(dt);
  LookAheadForSurface();
  LookAheadForObstacle();
  // Probed before the turn, so myNormal eases towards this frame's surface and Orient uses the
  // eased value.
  const float probeDistance = ProbeGround();
  // At lerpSpeed 10 a frame of 0.02 s closes a fifth of the gap; the clamp stops a frame longer
  // than 0.1 s from overshooting.
  myNormal = myNormal + (surfaceNormal - myNormal) * std::clamp(lerpSpeed * dt, 0.0f, 1.0f);
  Orient();
  SearchForSurface(probeDistance);
  ApplyPendingHop();
}

float NPCController::ProbeGround() {
  platform::RayHit hit;
  if (!host().physics().Raycast(object().position(), -myNormal, platform::kInfinity,
                                platform::LayerMask::Of("Surface"), &hit)) {
    // With no surface below, the runner counts as airborne even under jumpLock, and its up axis
    // eases back to the world's.
    isGrounded = false;
    surfaceNormal = Vec3::Up();
    return 0;
  }
  // The ray starts at the object's position, so halfHeight 1 and deltaGround 0.5 count as grounded
  // up to 1.5 away. Under jumpLock a hop just begun is not taken for standing.
  if (!jumpLock) isGrounded = hit.distance <= halfHeight + deltaGround;
  surfaceNormal = hit.normal;
  return hit.distance;
}

// The heading follows from the normal alone: on the floor and on walls facing sideways the runner
// faces +Z; on a wall facing -Z it faces up the wall.
void NPCController::Orient() { object().SetRotation(platform::FromToRotation(Vec3::Up(), myNormal)); }

void NPCController::OnTriggerEntered(platform::Collider& other) {
  // A runner already dancing is turned away, so a repeated trigger does not raise the rank again.
  if (other.object().tag() != "Finish" || state == NPC_STATE::DANCE) return;
  SetState(NPC_STATE::DANCE);
  if (rb) rb->constraints = kDanceConstraints;
  RankController* ranks = gameController ? gameController->object().Get<RankController>() : nullptr;
  if (!ranks) return;
  // A rank of -1 means nobody has arrived; the increment below makes it 0, so the next runner is
  // sad.
  if (animator) animator->SetTrigger(ranks->rank == -1 ? "dance" : "sad");
  ranks->rank += 1;
}

void NPCController::OnContactBegan(const platform::Contact& contact) {
  jumping = false;
  const platform::SceneObject& other = contact.other->object();
  const std::string& tag = other.tag();
  if (tag == "Surface" || tag == "Finish")
    if (const Surface* surface = other.Get<Surface>()) currSurfaceIndex = surface->index;
  if (tag == "Finish") {
    SetState(NPC_STATE::FINISH);
  } else if (tag == "Obstacle") {
    SetState(NPC_STATE::DEATH);
    if (animator) {
      // Root motion lets the fall clip move the body, which is made kinematic below so that forces
      // no longer do.
      animator->applyRootMotion = true;
      animator->SetTrigger("die");
    }
    if (rb) rb->SetKinematic(true);
  }
}

bool NPCController::DeathPlayed() const {
  if (state != NPC_STATE::DEATH) return false;
  if (!animator || !animator->HasState(0, "die")) return true;
  // The clip's name is checked too, since the animator may still be in an earlier clip whose time
  // says nothing about the fall.
  return animator->CurrentState(0) == "die" && animator->NormalizedTime(0) >= 1;
}

void NPCController::SetState(NPC_STATE next) {
  // Only a real change is traced, so repeated contacts with the same outcome add no events.
  if (next != state && platform::Trace::On())
    platform::Trace::Emit("runner_state", {{"runner", object().name()},
                                           {"from", state},
                                           {"to", next}});
  state = next;
}

}  // namespace game
