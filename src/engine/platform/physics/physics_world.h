#pragma once
// The physics world as the engine and the game see it: the fixed step, the events collected during it,
// ray and sphere casts, gravity, and the calls the collider and body components make. The backend
// (backends/bullet) implements it; scene objects never hold its data, only the slots it hands out.

#include <cstdint>
#include <limits>

#include "platform/core/math.h"
#include "platform/physics/layers.h"

namespace platform {

class Collider;
class RigidBody;

/// A cast length with no end.
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The first thing a cast met.
struct RayHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;  // the surface normal at the point, facing the cast
  float distance = 0;
};

/// Two colliders that started to touch, as one side sees it.
struct Contact {
  Collider* self = nullptr;
  Collider* other = nullptr;
  Vec3 point;
  Vec3 normal;  // points from other towards self
};

/// How AddForce / AddTorque read their vector.
enum class ForceMode : int32_t { Force, Acceleration, Impulse, VelocityChange };

class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;

  /// Syncs static and kinematic colliders from the objects that moved, steps dt seconds, writes dynamic
  /// bodies back to their objects and collects the pairs that started to touch.
  virtual void Step(float dt) = 0;
  /// Sends the events of the last step to the behaviours of both objects of each new pair.
  virtual void DeliverEvents() = 0;

  /// The first collider on a layer in mask along the ray; colliders the origin is inside are skipped.
  virtual bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask, RayHit* hit) = 0;
  /// A sphere swept along the ray; colliders it overlaps at the start are skipped.
  virtual bool SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, LayerMask mask,
                          RayHit* hit) = 0;

  /// A number that changes whenever a collider on a layer of mask joins, leaves, moves or changes its
  /// layer, or once a step or query has seen an edit of its shape or trigger flag (Collider::Edited):
  /// while it stays the same, a query on that mask gives the same answer.
  virtual uint64_t LayerStamp(LayerMask mask) = 0;

  /// Gravity for bodies that use it; (0, -9.81, 0) by default.
  virtual void SetGravity(Vec3 gravity) = 0;
  virtual Vec3 gravity() const = 0;

  // Calls from the components: they join in OnEnabled and leave in OnDisabled / OnDestroyed.
  virtual void AddCollider(Collider& collider) = 0;
  virtual void RemoveCollider(Collider& collider) = 0;
  /// The collider's shape fields or trigger flag changed: the next step or query rebuilds it.
  virtual void ColliderEdited(Collider& collider) = 0;
  virtual void AddBody(RigidBody& body) = 0;
  virtual void RemoveBody(RigidBody& body) = 0;
  virtual Vec3 Velocity(const RigidBody& body) const = 0;
  virtual void SetVelocity(RigidBody& body, Vec3 v) = 0;
  virtual Vec3 AngularVelocity(const RigidBody& body) const = 0;
  virtual void SetAngularVelocity(RigidBody& body, Vec3 w) = 0;
  virtual void ApplyForce(RigidBody& body, Vec3 force, ForceMode mode) = 0;
  virtual void ApplyTorque(RigidBody& body, Vec3 torque, ForceMode mode) = 0;

 protected:
  /// The backend's slot for a component (-1: none); the world writes it when it joins and leaves.
  static int32_t& SlotOf(Collider& c);
  static int32_t& SlotOf(RigidBody& b);
  static int32_t SlotOf(const RigidBody& b);
  static PhysicsWorld*& WorldOf(Collider& c);
  static PhysicsWorld*& WorldOf(RigidBody& b);
  /// Velocities set while the body was in no world, to start it with.
  static Vec3& PendingVelocityOf(RigidBody& b);
  static Vec3& PendingAngularVelocityOf(RigidBody& b);
  static Vec3 PendingVelocityOf(const RigidBody& b);
  static Vec3 PendingAngularVelocityOf(const RigidBody& b);
  /// OnTriggerEntered(b) on the live behaviours of a's object, then OnTriggerEntered(a) on b's.
  static void SendTriggerEntered(Collider& a, Collider& b);
  /// OnContactBegan on both sides; normalOnA points from b towards a.
  static void SendContactBegan(Collider& a, Collider& b, Vec3 point, Vec3 normalOnA);
};

}  // namespace platform
