/*
 * Keeps one Bullet rigid body per collider, in numbered slots, in line with the scene. An entry
 * remembers the values its body was last given; comparing them with the scene decides whether to
 * do nothing, apply a setting, move the body or rebuild it. SyncMoved handles objects that
 * reported a move, SyncEdits handles changed fields, and WriteBack carries simulated poses back to
 * the objects. Colliders and bodies store their slot number, and an object's watch tag heads a
 * linked list of its slots, so adding and removing must keep these links matched.
 */
#include "bullet/slot_table.h"

#include <algorithm>

#include "bullet/bullet_convert.h"

namespace backends {

using platform::Collider;
using platform::LayerMask;
using platform::Layers;
using platform::Quat;
using platform::RigidBody;
using platform::Vec3;

BulletPhysicsWorld::SlotTable::SlotTable(btDiscreteDynamicsWorld& world) : world_(world) {
  entries.reserve(256);
  moved_.reserve(256);
  freeSlots_.reserve(256);
  recheck_.reserve(256);
  bodySlots_.reserve(64);
}

BulletPhysicsWorld::SlotTable::~SlotTable() {
  for (Entry& e : entries) {
    if (!e.collider) continue;
    // The world holds a plain pointer to the body, so it must let go before the entry frees it.
    if (e.object) world_.removeRigidBody(e.object.get());
    if (e.collider->object().watcher() == this) e.collider->object().SetWatcher(nullptr);
    WorldOf(*e.collider) = nullptr;
    SlotOf(*e.collider) = -1;
  }
  // Includes bodies without a collider, which the loop over the entries does not reach.
  for (RigidBody* b : bodies_) {
    WorldOf(*b) = nullptr;
    SlotOf(*b) = -1;
  }
}

void BulletPhysicsWorld::SlotTable::Bump(int layer) {
  if (layer >= 0 && layer < Layers::kCount) ++layerStamps_[layer];
}

// The counters only go up, so a change in a masked layer always changes the sum: counts 4 and 7
// give 11, and one bump gives 12.
uint64_t BulletPhysicsWorld::SlotTable::Stamp(LayerMask mask) const {
  uint64_t sum = 0;
  for (int l = 0; l < Layers::kCount; ++l)
    if (mask.Contains(l)) sum += layerStamps_[l];
  return sum;
}

// Joins the slot to its object's list of slots, watching the object.
void BulletPhysicsWorld::SlotTable::Watch(int slot) {
  platform::SceneObject& o = entries[slot].collider->object();
  // The new slot becomes the head: with tag 4, adding slot 9 links 9 to 4 and sets the tag to 9.
  // Another watcher's tag is not a slot number here, so the list then starts empty with -1.
  entries[slot].nextOnObject = o.watcher() == this ? o.watchTag() : -1;
  o.SetWatcher(this, slot);
}

void BulletPhysicsWorld::SlotTable::Unwatch(int slot) {
  platform::SceneObject& o = entries[slot].collider->object();
  if (o.watcher() != this) return;
  const int32_t next = entries[slot].nextOnObject;
  // Removing the head moves the tag to the next slot, or drops the watcher when none is left;
  // otherwise the predecessor is linked past the slot.
  if (o.watchTag() == slot) {
    o.SetWatcher(next >= 0 ? this : nullptr, next);
    return;
  }
  for (int32_t s = o.watchTag(); s >= 0; s = entries[s].nextOnObject) {
    if (entries[s].nextOnObject != slot) continue;
    entries[s].nextOnObject = next;
    return;
  }
}

BulletPhysicsWorld::SlotTable::Role BulletPhysicsWorld::SlotTable::RoleOf(const Entry& e) {
  if (!e.body) return Role::Static;
  return e.body->isKinematic ? Role::Kinematic : Role::Dynamic;
}

// A still sphere turned about its centre is the same sphere: its pose keeps no rotation, so that a
// spinning coin leaves its collider, its bounds, its pairs and its layer's stamp alone.
bool BulletPhysicsWorld::SlotTable::RotationFree(const Entry& e) {
  return e.role == Role::Static && e.desc.kind == platform::ShapeKind::Sphere && e.desc.center == Vec3{};
}

btTransform BulletPhysicsWorld::SlotTable::PoseOf(const Entry& e) const {
  const platform::SceneObject& o = e.collider->object();
  const Quat r = o.rotation();
  // The centre is scaled in the object's frame first and then turned with it; WriteBack undoes
  // exactly this offset.
  return btTransform(ToBt(RotationFree(e) ? Quat::Identity() : r),
                     ToBt(o.position() + r * Scale(e.desc.center, e.scale)));
}

bool BulletPhysicsWorld::SlotTable::NeedsBuild(const Entry& e) const {
  return !e.object || e.collider->shape() != e.desc || e.collider->lossyScale() != e.scale ||
         RoleOf(e) != e.role || e.collider->isTrigger != e.trigger ||
         (e.role == Role::Dynamic && e.body->mass != e.mass);
}

void BulletPhysicsWorld::SlotTable::Build(int slot) {
  Entry& e = entries[slot];
  // Read before e.role is overwritten below: only a body that was already dynamic has a simulated
  // velocity worth keeping across the rebuild.
  const bool carry = e.object && e.role == Role::Dynamic;
  btVector3 v(0, 0, 0), w(0, 0, 0);
  if (carry) {
    v = e.object->getLinearVelocity();
    w = e.object->getAngularVelocity();
  }
  // Must come before the old shape and body are replaced, since the world still refers to both.
  if (e.object) world_.removeRigidBody(e.object.get());
  e.desc = e.collider->shape();
  e.scale = e.collider->lossyScale();
  e.dims = ShapeDimensions::Measure(e.desc, e.scale);
  e.shape = e.dims.MakeShape();
  e.role = RoleOf(e);
  e.trigger = e.collider->isTrigger;
  // The unclamped mass is kept for comparison; storing the clamped one would make a body of mass 0
  // look edited on each check and rebuild it again and again.
  e.mass = e.role == Role::Dynamic ? e.body->mass : 0;
  // Bullet treats mass 0 as static, so a dynamic body gets at least 1e-4.
  const float mass = e.role == Role::Dynamic ? std::max(e.mass, 1e-4f) : 0;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) e.shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
  info.m_startWorldTransform = PoseOf(e);
  e.object = std::make_unique<btRigidBody>(info);
  int flags = e.object->getCollisionFlags();
  // Mass 0 made Bullet mark the body static; a kinematic one trades that flag for its own.
  if (e.role == Role::Kinematic)
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e.object->setCollisionFlags(flags);
  // Casts and pair tests get from a Bullet object back to its entry through this index.
  e.object->setUserIndex(slot);
  // Both masks are open because layers are checked by the cast filter and the pair collector.
  world_.addRigidBody(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  // Static bodies stay asleep (Bullet puts them so): their bounds are refreshed only when they move.
  // Moving ones never sleep, so that nothing depends on Bullet's sleeping rules. Pair tests ignore
  // sleep either way: the dispatcher decides.
  if (e.role != Role::Static) e.object->forceActivationState(DISABLE_DEACTIVATION);
  // Comes after addRigidBody, which sets the world's gravity on the body and would overwrite the
  // body's own setting.
  if (e.role == Role::Dynamic) StartMotion(e, carry, v, w);
  Remember(e);
}

void BulletPhysicsWorld::SlotTable::StartMotion(Entry& e, bool carry, btVector3 v, btVector3 w) {
  // Velocities set while no dynamic body existed wait in the RigidBody; they are used once and
  // cleared.
  if (!carry) {
    v = ToBt(PendingVelocityOf(*e.body));
    w = ToBt(PendingAngularVelocityOf(*e.body));
    PendingVelocityOf(*e.body) = {};
    PendingAngularVelocityOf(*e.body) = {};
  }
  ApplySettings(e, true);
  // The factors were just set by ApplySettings, so frozen axes start at rest: with X frozen, (3,
  // 1, 0) becomes (0, 1, 0).
  e.object->setLinearVelocity(v * e.object->getLinearFactor());
  e.object->setAngularVelocity(w * e.object->getAngularFactor());
}

// A fresh Bullet body has default settings whatever the entry remembers, so fresh writes them all;
// otherwise only differences are written.
void BulletPhysicsWorld::SlotTable::ApplySettings(Entry& e, bool fresh) {
  const RigidBody& b = *e.body;
  if (fresh || b.constraints != e.constraints) {
    const int32_t c = b.constraints;
    auto free = [c](int32_t bit) { return (c & bit) ? 0.0f : 1.0f; };
    e.object->setLinearFactor(btVector3(free(RigidBody::kFreezePositionX), free(RigidBody::kFreezePositionY),
                                        free(RigidBody::kFreezePositionZ)));
    e.object->setAngularFactor(btVector3(free(RigidBody::kFreezeRotationX), free(RigidBody::kFreezeRotationY),
                                         free(RigidBody::kFreezeRotationZ)));
    e.constraints = c;
  }
  if (fresh || b.friction != e.friction) {
    e.object->setFriction(b.friction);
    e.friction = b.friction;
  }
  if (fresh || b.useGravity != e.useGravity || gravity != e.gravity) {
    int flags = e.object->getFlags();
    // The flag keeps a later change of the world's gravity from reaching a body that has gravity
    // off.
    flags = b.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY;
    e.object->setFlags(flags);
    e.object->setGravity(b.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
    e.useGravity = b.useGravity;
    e.gravity = gravity;
  }
}

void BulletPhysicsWorld::SlotTable::Remember(Entry& e) {
  const platform::SceneObject& o = e.collider->object();
  e.lastPosition = o.position();
  e.lastRotation = o.rotation();
  e.changedAt = steps;
  // Bumps the old layer before it is replaced, then the new one, so a move from layer 2 to 5 shows
  // in the stamps of both.
  Bump(e.layer);
  e.layer = o.layer();
  Bump(e.layer);
}

void BulletPhysicsWorld::SlotTable::SyncSlot(int slot) {
  Entry& e = entries[slot];
  // Build also sets the pose and remembers it, so nothing is left to do.
  if (NeedsBuild(e)) return Build(slot);
  if (e.role == Role::Dynamic) ApplySettings(e);
  const platform::SceneObject& o = e.collider->object();
  if (o.position() == e.lastPosition && (RotationFree(e) || o.rotation() == e.lastRotation)) {
    // A change of layer alone leaves the body's pose as it is but must still show in the stamps.
    if (o.layer() != e.layer) Remember(e);
    return;
  }
  const btTransform pose = PoseOf(e);
  e.object->setWorldTransform(pose);
  // Kinematic bodies keep the old interpolation pose: Bullet derives their velocity from the move.
  if (e.role != Role::Kinematic) e.object->setInterpolationWorldTransform(pose);
  // Casts find candidates by their bounds, so these must follow the pose at once, not at the next
  // step.
  world_.updateSingleAabb(e.object.get());
  Remember(e);
}

void BulletPhysicsWorld::SlotTable::SyncMoved() {
  // By index: a rebuild may not add to the list, but stays safe if it does.
  for (size_t i = 0; i < moved_.size(); ++i) {
    platform::SceneObject* o = moved_[i].get();
    // Since it was listed, the object may have gone or lost its last collider; its tag would then
    // not name a slot here.
    if (!o || o->watcher() != this) continue;
    Acknowledge(*o);
    (void)o->position();  // reading the placement arms the next notice (TransformWatcher)
    // SyncSlot may rebuild the body, but that leaves nextOnObject alone, so the walk can go on.
    for (int32_t slot = o->watchTag(); slot >= 0; slot = entries[slot].nextOnObject) SyncSlot(slot);
  }
  moved_.clear();
}

void BulletPhysicsWorld::SlotTable::CollectBodySlots() {
  bodySlots_.clear();
  for (RigidBody* b : bodies_)
    if (SlotOf(*b) >= 0) bodySlots_.push_back(SlotOf(*b));
  std::sort(bodySlots_.begin(), bodySlots_.end());
}

// In slot order, as a scan of every slot would meet them: rebuilds change Bullet's order of bodies.
void BulletPhysicsWorld::SlotTable::SyncEdits() {
  CollectBodySlots();
  // Slots that carry a body are checked on each call, others only when queued; a slot can be in
  // both groups, hence the removal of duplicates.
  recheck_.insert(recheck_.end(), bodySlots_.begin(), bodySlots_.end());
  std::sort(recheck_.begin(), recheck_.end());
  recheck_.erase(std::unique(recheck_.begin(), recheck_.end()), recheck_.end());
  for (const int32_t i : recheck_) {
    Entry& e = entries[i];
    // The slot may have been freed after it was queued.
    if (!e.collider) continue;
    if (Edited(e))
      Build(i);
    else if (e.role == Role::Dynamic)
      ApplySettings(e);
  }
  recheck_.clear();
}

// NeedsBuild without the scale, which is compared when SyncSlot runs.
bool BulletPhysicsWorld::SlotTable::Edited(const Entry& e) const {
  return e.collider->isTrigger != e.trigger || RoleOf(e) != e.role ||
         (e.role == Role::Dynamic && e.body->mass != e.mass) || e.collider->shape() != e.desc;
}

void BulletPhysicsWorld::SlotTable::WriteBack() {
  CollectBodySlots();
  for (const int32_t slot : bodySlots_) {
    Entry& e = entries[slot];
    if (!e.collider || e.role != Role::Dynamic) continue;
    const btTransform& t = e.object->getWorldTransform();
    const Quat r = FromBt(t.getRotation());
    platform::SceneObject& o = e.collider->object();
    o.SetRotation(r);
    // The reverse of PoseOf: with centre (0, 1, 0), scale 1 and no rotation, a body at height 3
    // puts its object at height 2.
    o.SetPosition(FromBt(t.getOrigin()) - r * Scale(e.desc.center, e.scale));
    // Reads the placement back from the object, so the next sync finds it equal and does not take
    // the simulated move for an outside one.
    Remember(e);
  }
}

// May grow entries and so move them: take references to entries only after this call.
int BulletPhysicsWorld::SlotTable::Allocate() {
  if (!freeSlots_.empty()) {
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  entries.emplace_back();
  // Room for every slot to be freed, so that removing a collider (a coin picked up) never allocates.
  if (freeSlots_.capacity() < entries.capacity()) freeSlots_.reserve(entries.capacity());
  return static_cast<int>(entries.size()) - 1;
}

BulletPhysicsWorld::SlotTable::Entry* BulletPhysicsWorld::SlotTable::BodySlot(const RigidBody& b) {
  const int slot = SlotOf(b);
  if (slot < 0 || !EntryAt(slot)) return nullptr;
  // Brings in edits made since the last sync, so that the caller works on the current body and not
  // on one about to be replaced.
  SyncSlot(slot);
  return &entries[slot];
}

BulletPhysicsWorld::SlotTable::Entry* BulletPhysicsWorld::SlotTable::DynamicSlot(const RigidBody& b) {
  Entry* e = BodySlot(b);
  return e && e->role == Role::Dynamic ? e : nullptr;
}

// Gives the body to the lowest slot on its object that has none. If there is none, SlotOf is left
// untouched, so callers set it to -1 first and the body waits for AddCollider.
void BulletPhysicsWorld::SlotTable::AttachBody(RigidBody& b) {
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    Entry& e = entries[i];
    if (!e.collider || e.body || &e.collider->object() != &b.object()) continue;
    e.body = &b;
    SlotOf(b) = i;
    Build(i);
    return;
  }
}

void BulletPhysicsWorld::SlotTable::AddCollider(Collider& collider, BulletPhysicsWorld& owner) {
  const int slot = Allocate();
  Entry& e = entries[slot];
  e = Entry{};
  e.collider = &collider;
  WorldOf(collider) = &owner;
  SlotOf(collider) = slot;
  RigidBody* b = collider.attachedBody();
  // A body that joined before its first collider is picked up here; one that already has a slot
  // keeps it, and this collider stays static.
  if (b && WorldOf(*b) == &owner && SlotOf(*b) < 0) {
    e.body = b;
    SlotOf(*b) = slot;
  }
  Build(slot);
  Watch(slot);
  Recheck(slot);  // fields set just after joining count as the collider's own
}

void BulletPhysicsWorld::SlotTable::RemoveCollider(Collider& collider) {
  const int slot = SlotOf(collider);
  Entry& e = entries[slot];
  RigidBody* b = e.body;
  // Needs the entry's collider and list link, so it must run before the entry is cleared.
  Unwatch(slot);
  Bump(e.layer);
  world_.removeRigidBody(e.object.get());
  e = Entry{};
  freeSlots_.push_back(slot);
  WorldOf(collider) = nullptr;
  SlotOf(collider) = -1;
  // The body outlives this collider and moves to another one on the same object, if there is one.
  if (b) {
    SlotOf(*b) = -1;
    AttachBody(*b);
  }
}

void BulletPhysicsWorld::SlotTable::AddBody(RigidBody& body, BulletPhysicsWorld& owner) {
  WorldOf(body) = &owner;
  SlotOf(body) = -1;
  bodies_.push_back(&body);
  // Makes room now, so that CollectBodySlots need not allocate later.
  if (bodySlots_.capacity() < bodies_.size()) bodySlots_.reserve(bodies_.capacity());
  AttachBody(body);
}

void BulletPhysicsWorld::SlotTable::RemoveBody(RigidBody& body) {
  const int slot = SlotOf(body);
  WorldOf(body) = nullptr;
  SlotOf(body) = -1;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
  // The collider stays in the world; without a body, RoleOf makes it static in this rebuild.
  if (slot >= 0 && EntryAt(slot)) {
    entries[slot].body = nullptr;
    Build(slot);
  }
}

void BulletPhysicsWorld::SlotTable::SetGravity(Vec3 g) {
  // Each dynamic entry compares this with its remembered gravity the next time ApplySettings runs.
  gravity = g;
  world_.setGravity(ToBt(g));
}

}  // namespace backends
