#pragma once
// The physics world on Bullet. Every collider is one Bullet body: static when its object has no
// RigidBody, else the body's (the first collider on the body's object carries it; further colliders
// there follow the object like static ones).
//
// Per step it costs what moved, not what exists. Its parts: the slots (slot_table.h: the bodies and
// their syncing), the pairs (pair_collector.h: which meet, the overlap test, the events) and the casts
// (cast_queries.h).

#include <memory>

#include "platform/physics/physics_world.h"

namespace backends {

class BulletPhysicsWorld final : public platform::PhysicsWorld {
 public:
  BulletPhysicsWorld();
  ~BulletPhysicsWorld() override;
  BulletPhysicsWorld(const BulletPhysicsWorld&) = delete;
  BulletPhysicsWorld& operator=(const BulletPhysicsWorld&) = delete;

  void Step(float dt) override;
  void DeliverEvents() override;
  bool Raycast(platform::Vec3 origin, platform::Vec3 dir, float maxDistance, platform::LayerMask mask,
               platform::RayHit* hit) override;
  bool SphereCast(platform::Vec3 origin, float radius, platform::Vec3 dir, float maxDistance,
                  platform::LayerMask mask, platform::RayHit* hit) override;
  uint64_t LayerStamp(platform::LayerMask mask) override;
  void SetGravity(platform::Vec3 gravity) override;
  platform::Vec3 gravity() const override;

  void AddCollider(platform::Collider& collider) override;
  void RemoveCollider(platform::Collider& collider) override;
  void ColliderEdited(platform::Collider& collider) override;
  void AddBody(platform::RigidBody& body) override;
  void RemoveBody(platform::RigidBody& body) override;
  platform::Vec3 Velocity(const platform::RigidBody& body) const override;
  void SetVelocity(platform::RigidBody& body, platform::Vec3 v) override;
  platform::Vec3 AngularVelocity(const platform::RigidBody& body) const override;
  void SetAngularVelocity(platform::RigidBody& body, platform::Vec3 w) override;
  void ApplyForce(platform::RigidBody& body, platform::Vec3 force, platform::ForceMode mode) override;
  void ApplyTorque(platform::RigidBody& body, platform::Vec3 torque, platform::ForceMode mode) override;

 private:
  class SlotTable;
  class PairCollector;
  class CastQueries;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backends
