#pragma once
// A physics character that runs on its own along a course of numbered surfaces (floors and walls). It
// stands on whatever surface is below its feet: its up axis follows that surface's normal, its own
// gravity pulls it towards the surface, and it runs along its forward axis. It hops at random, before
// obstacles and when a later surface comes into view, and while airborne it flies onto another surface
// it sees ahead. It waits while the level has not started; the first to the finish trigger dances,
// every later one is sad.

#include <array>
#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/routine/timed_routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "wallrunner/npc_state.h"

namespace platform {
class Animator;
class ParticleSystem;
class RigidBody;
}  // namespace platform

namespace game {

class GameController;

class NPCController : public platform::Behaviour {
 public:
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::ParticleSystem> trailParticles;
  platform::Ref<platform::ParticleSystem> dustTrailParticles;
  float intelligence = 1;
  float randomJumpChance = 1;
  float randomJumpTime = 3;

 private:
  float randomJumpTimer = 0;

 public:
  float moveSpeed = 6;
  float lerpSpeed = 10;
  float gravity = 5;
  float jumpSafetyDistance = 0.5f;
  float jumpLandingSpeedMin = 3;
  float jumpLandingSpeedMax = 5;
  float headRayOffset = 0;
  float obstacleJumpDistance = 5;

 private:
  bool isGrounded = false;
  float halfHeight = 0;
  float deltaGround = 0.5f;

 public:
  float jumpSpeed = 10;
  float jumpRange = 10;
  float aiJumpRange = 5;

 private:
  platform::Vec3 surfaceNormal;
  platform::Vec3 myNormal;
  bool jump = false;
  bool jumping = false;
  bool jumpLock = false;
  platform::Ref<platform::RigidBody> rb;
  platform::Ref<GameController> gameController;
  int32_t currSurfaceIndex = 0;
  NPC_STATE state = NPC_STATE::PLAY;

 public:
  /// Where the runner is in its race, for what watches it (the camera framing).
  NPC_STATE currentState() const { return state; }
  /// Dead, and its fall has played to the end (at once for a body with no "die" clip to play).
  bool DeathPlayed() const;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnTriggerEntered(platform::Collider& other) override;
  void OnContactBegan(const platform::Contact& contact) override;

  static void Reflect(platform::TypeBuilder<NPCController>& t);

 private:
  friend struct NPCControllerProbe;  // the tests' window on the private state

  // The values one flight onto another surface keeps while it lasts.
  struct Flight {
    platform::Vec3 orgPos;
    platform::Quat orgRot;
    platform::Vec3 dstPos;
    platform::Quat dstRot;
    platform::Vec3 normal;
    float time = 0;
    float deltaTime = 0;
    float t = 0;
  };

  /// Asks for a hop; refused unless grounded and in PLAY.
  void Jump();
  /// Holds back the look-aheads and the ground probe's ground updates for duration seconds.
  platform::TimedRoutine JumpLock(float duration);
  /// The hop's dust, for 0.1 s.
  platform::TimedRoutine JumpDustRoutine();
  /// Flies onto the surface hit at point, whose normal there is normal.
  void JumpToWall(platform::Vec3 point, platform::Vec3 normal);

  bool Waiting() const;
  void RandomHopTick(float dt);
  void LookAheadForSurface();
  void LookAheadForObstacle();
  float ProbeGround();
  void Orient();
  void SearchForSurface(float probeDistance);
  void ApplyPendingHop();
  /// Seconds of a flight of this length: long for short flights, short for long ones.
  float FlightTime(float length) const;
  void FlightUpdate(int slot);
  void Land(int slot);
  void SetState(NPC_STATE next);
  platform::Vec3 Up() const;
  platform::Vec3 Forward() const;

  // A contact can end a flight early and let the next one start while the first tween still runs:
  // each flight keeps its own values, so the two never read each other's.
  std::array<Flight, 4> flights_;
  int nextFlight_ = 0;
  int liveFlight_ = -1;  // the flight whose turn the frame shows
};

}  // namespace game
