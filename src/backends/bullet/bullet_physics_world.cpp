#include "bullet/bullet_physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "bullet/bullet_allocator.h"
#include "bullet/bullet_convert.h"
#include "bullet/bullet_physics.h"
#include "bullet/cast_queries.h"
#include "bullet/pair_collector.h"
#include "bullet/slot_table.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace backends {

using platform::Collider;
using platform::ForceMode;
using platform::LayerMask;
using platform::RayHit;
using platform::RigidBody;
using platform::Vec3;

namespace {

// Casts longer than this are cut: Bullet's hit fractions lose precision over very long rays.
constexpr float kFarCast = 1e4f;

// The length a cast runs, or 0 when it cannot run.
float CastLength(Vec3 dir, float maxDistance) {
  if (!(maxDistance > 0) || Length(dir) < 1e-12f) return 0;
  return std::min(maxDistance, kFarCast);
}

// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, 4 MB made and
// touched at start-up; a race keeps a few dozen. Past the pools Bullet takes blocks from its heap, whose
// free lists keep them (bullet_allocator.cpp), so a busier world still does not allocate each frame.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return info;
}

}  // namespace

// Declared in the order they must be torn down in reverse: the slots take their bodies out of the
// world before it goes, and the dispatcher and filter outlive it.
struct BulletPhysicsWorld::Impl {
  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&pairs.filter());
    // Only awake bodies get their bounds refreshed; static ones sleep and are refreshed when moved.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(slots.gravity));
  }

  btDefaultCollisionConfiguration config{PoolSizes()};
  PairCollector pairs{config, slots};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&pairs.dispatcher(), &broadphase, &solver, &config};
  SlotTable slots{world};
  CastQueries queries{world, slots};
};

BulletPhysicsWorld::BulletPhysicsWorld() : impl_((InstallBulletAllocator(), std::make_unique<Impl>())) {}
BulletPhysicsWorld::~BulletPhysicsWorld() = default;

void BulletPhysicsWorld::Step(float dt) {
  impl_->slots.Sync();
  impl_->world.stepSimulation(dt, 0);
  ++impl_->slots.steps;
  impl_->slots.WriteBack();
  impl_->pairs.Collect();
}

void BulletPhysicsWorld::DeliverEvents() {
  // Index loop over a copy of each record: callbacks may make and remove colliders.
  auto& events = impl_->pairs.events;
  for (size_t i = 0; i < events.size(); ++i) {
    const PairCollector::PairRecord r = events[i];
    Collider* a = r.a.get();
    Collider* b = r.b.get();
    if (!a || !b) continue;
    if (r.trigger)
      SendTriggerEntered(*a, *b);
    else
      SendContactBegan(*a, *b, r.point, r.normalOnA);
  }
  events.clear();
}

bool BulletPhysicsWorld::Raycast(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask, RayHit* hit) {
  const float length = CastLength(dir, maxDistance);
  if (length <= 0) return false;
  impl_->slots.Sync();
  return impl_->queries.Raycast(origin, dir, length, mask, hit);
}

bool BulletPhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, LayerMask mask,
                                    RayHit* hit) {
  const float length = CastLength(dir, maxDistance);
  if (length <= 0 || !(radius > 0)) return radius == 0 && Raycast(origin, dir, maxDistance, mask, hit);
  impl_->slots.Sync();
  return impl_->queries.SphereCast(origin, radius, dir, length, mask, hit);
}

void BulletPhysicsWorld::SetGravity(Vec3 gravity) { impl_->slots.SetGravity(gravity); }

Vec3 BulletPhysicsWorld::gravity() const { return impl_->slots.gravity; }

// Edits of plain fields count from the next step or query that sees them: looking for them here would
// cost a pass over every collider, which is what the stamp saves its callers.
uint64_t BulletPhysicsWorld::LayerStamp(LayerMask mask) {
  impl_->slots.SyncMoved();
  return impl_->slots.Stamp(mask);
}

void BulletPhysicsWorld::AddCollider(Collider& collider) {
  if (WorldOf(collider)) return;
  impl_->slots.AddCollider(collider, *this);
}

void BulletPhysicsWorld::RemoveCollider(Collider& collider) {
  if (WorldOf(collider) != this) return;
  impl_->pairs.ForgetPairsOf(collider);
  impl_->slots.RemoveCollider(collider);
}

void BulletPhysicsWorld::ColliderEdited(Collider& collider) {
  if (WorldOf(collider) == this) impl_->slots.Recheck(SlotOf(collider));
}

void BulletPhysicsWorld::AddBody(RigidBody& body) {
  if (WorldOf(body)) return;
  impl_->slots.AddBody(body, *this);
}

void BulletPhysicsWorld::RemoveBody(RigidBody& body) {
  if (WorldOf(body) != this) return;
  impl_->slots.RemoveBody(body);
}

Vec3 BulletPhysicsWorld::Velocity(const RigidBody& body) const {
  const int slot = SlotOf(body);
  const SlotTable::Entry* e = impl_->slots.EntryAt(slot);
  return e ? FromBt(e->object->getLinearVelocity()) : PendingVelocityOf(body);
}

void BulletPhysicsWorld::SetVelocity(RigidBody& body, Vec3 v) {
  if (SlotTable::Entry* e = impl_->slots.BodySlot(body)) {
    e->object->setLinearVelocity(ToBt(v) * e->object->getLinearFactor());
  } else {
    PendingVelocityOf(body) = v;
  }
}

Vec3 BulletPhysicsWorld::AngularVelocity(const RigidBody& body) const {
  const SlotTable::Entry* e = impl_->slots.EntryAt(SlotOf(body));
  return e ? FromBt(e->object->getAngularVelocity()) : PendingAngularVelocityOf(body);
}

void BulletPhysicsWorld::SetAngularVelocity(RigidBody& body, Vec3 w) {
  if (SlotTable::Entry* e = impl_->slots.BodySlot(body)) {
    e->object->setAngularVelocity(ToBt(w) * e->object->getAngularFactor());
  } else {
    PendingAngularVelocityOf(body) = w;
  }
}

void BulletPhysicsWorld::ApplyForce(RigidBody& body, Vec3 force, ForceMode mode) {
  SlotTable::Entry* e = impl_->slots.DynamicSlot(body);
  if (!e) return;
  btRigidBody& o = *e->object;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      o.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      o.applyCentralForce(f * e->mass);
      break;
    case ForceMode::Impulse:
      o.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      o.setLinearVelocity(o.getLinearVelocity() + f * o.getLinearFactor());
      break;
  }
}

void BulletPhysicsWorld::ApplyTorque(RigidBody& body, Vec3 torque, ForceMode mode) {
  SlotTable::Entry* e = impl_->slots.DynamicSlot(body);
  if (!e) return;
  btRigidBody& o = *e->object;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      o.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      o.applyTorque(o.getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      o.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      o.setAngularVelocity(o.getAngularVelocity() + t * o.getAngularFactor());
      break;
  }
}

std::unique_ptr<platform::PhysicsWorld> MakeBulletPhysics() { return std::make_unique<BulletPhysicsWorld>(); }

}  // namespace backends
