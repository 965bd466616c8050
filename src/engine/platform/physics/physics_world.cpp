/*
 * Delivers trigger and contact events to the behaviours on both objects of a pair, and gives world
 * backends access to the private fields of colliders and bodies. Each send serves a's object first
 * and b's second, through one shared loop. Since a callback may disable, remove or destroy what
 * the loop is walking, both colliders are tested again before each component.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// Calls fn on each live behaviour of self's object while live() holds for both colliders: a callback may
// deactivate either object or disable either collider, and later behaviours must not hear of it.
template <typename Live, typename F>
void ForEachBehaviourWhileLive(const Ref<Collider>& self, const Ref<Collider>& other, Live&& live, F&& fn) {
  if (!live(self) || !live(other)) return;
  // The loop goes by index and reads owner and the component count afresh on each pass, because a
  // callback may add or remove components or end the object itself.
  const Ref<SceneObject> owner(&self->object());
  for (size_t i = 0; owner && i < owner->components().size(); ++i) {
    if (!live(self) || !live(other)) return;
    Component* c = owner->components()[i].get();
    if (c->IsBehaviour() && c->IsActiveAndEnabled()) fn(static_cast<Behaviour&>(*c));
  }
}

}  // namespace

// Friendship is not inherited, so a backend derived from PhysicsWorld reaches these private fields
// only through such accessors.
int32_t& PhysicsWorld::SlotOf(Collider& c) { return c.slot_; }
int32_t& PhysicsWorld::SlotOf(RigidBody& b) { return b.slot_; }
int32_t PhysicsWorld::SlotOf(const RigidBody& b) { return b.slot_; }
PhysicsWorld*& PhysicsWorld::WorldOf(Collider& c) { return c.world_; }
PhysicsWorld*& PhysicsWorld::WorldOf(RigidBody& b) { return b.world_; }
Vec3& PhysicsWorld::PendingVelocityOf(RigidBody& b) { return b.pendingVelocity_; }
Vec3& PhysicsWorld::PendingAngularVelocityOf(RigidBody& b) { return b.pendingAngularVelocity_; }
Vec3 PhysicsWorld::PendingVelocityOf(const RigidBody& b) { return b.pendingVelocity_; }
Vec3 PhysicsWorld::PendingAngularVelocityOf(const RigidBody& b) { return b.pendingAngularVelocity_; }

void PhysicsWorld::SendTriggerEntered(Collider& a, Collider& b) {
  const Ref<Collider> ra(&a), rb(&b);
  // Taken before any callback runs, so a collider that has since left this world or joined another
  // fails the comparison in live.
  PhysicsWorld* world = WorldOf(a);
  auto live = [world](const Ref<Collider>& c) {
    return c && WorldOf(*c) == world && c->IsActiveAndEnabled();
  };
  ForEachBehaviourWhileLive(ra, rb, live, [&](Behaviour& x) { x.OnTriggerEntered(*rb); });
  ForEachBehaviourWhileLive(rb, ra, live, [&](Behaviour& x) { x.OnTriggerEntered(*ra); });
}

void PhysicsWorld::SendContactBegan(Collider& a, Collider& b, Vec3 point, Vec3 normalOnA) {
  const Ref<Collider> ra(&a), rb(&b);
  PhysicsWorld* world = WorldOf(a);
  auto live = [world](const Ref<Collider>& c) {
    return c && WorldOf(*c) == world && c->IsActiveAndEnabled();
  };
  ForEachBehaviourWhileLive(ra, rb, live, [&](Behaviour& x) {
    x.OnContactBegan(Contact{ra.get(), rb.get(), point, normalOnA});
  });
  ForEachBehaviourWhileLive(rb, ra, live, [&](Behaviour& x) {
    // The normal is negated so that it points towards the receiver: (0, 1, 0) for a becomes (0,
    // -1, 0) for b.
    x.OnContactBegan(Contact{rb.get(), ra.get(), point, -normalOnA});
  });
}

}  // namespace platform
