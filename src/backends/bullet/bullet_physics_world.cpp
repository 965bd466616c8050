#include "bullet/bullet_physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "bullet/bullet_allocator.h"
#include "bullet/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace backends {

using platform::Collider;
using platform::ForceMode;
using platform::LayerMask;
using platform::Layers;
using platform::Quat;
using platform::RayHit;
using platform::RigidBody;
using platform::ShapeDesc;
using platform::ShapeKind;
using platform::Vec3;

namespace {

// Casts longer than this are cut: Bullet's hit fractions lose precision over very long rays.
constexpr float kFarCast = 1e4f;
// Manifold points count as touching up to this separation (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 1e-3f;
constexpr float kMinExtent = 1e-3f;
// Bullet rounds a box's edges by its margin in sweeps and contacts; a small one keeps edges sharp.
constexpr float kBoxMargin = 0.01f;

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
float AxisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
uint64_t Pack(platform::ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

enum class Role { Static, Kinematic, Dynamic };

// The scaled dimensions a shape was built with; the start-overlap test of casts reads them.
struct Dimensions {
  ShapeKind kind = ShapeKind::Box;
  Vec3 half;           // box
  float radius = 0;    // sphere, capsule
  float halfLine = 0;  // capsule: half the length between the caps' centres
  int axis = 1;        // capsule
};

Dimensions Measure(const ShapeDesc& d, Vec3 scale) {
  Dimensions m;
  m.kind = d.kind;
  const Vec3 s = Abs(scale);
  if (d.kind == ShapeKind::Box) {
    const Vec3 h = Abs(Scale(d.size, s)) * 0.5f;
    m.half = {std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)};
  } else if (d.kind == ShapeKind::Sphere) {
    m.radius = std::max(std::fabs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
  } else {
    m.axis = std::clamp(d.direction, 0, 2);
    const float radial = std::max(AxisOf(s, (m.axis + 1) % 3), AxisOf(s, (m.axis + 2) % 3));
    m.radius = std::max(std::fabs(d.radius) * radial, kMinExtent);
    m.halfLine = std::max(0.0f, std::fabs(d.height) * AxisOf(s, m.axis) * 0.5f - m.radius);
  }
  return m;
}

std::unique_ptr<btCollisionShape> MakeShape(const Dimensions& m) {
  if (m.kind == ShapeKind::Box) {
    auto box = std::make_unique<btBoxShape>(ToBt(m.half));
    // The margin lies inside the extents, so it must stay under the smallest half extent.
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({m.half.x, m.half.y, m.half.z})));
    return box;
  }
  if (m.kind == ShapeKind::Sphere) return std::make_unique<btSphereShape>(m.radius);
  const float line = 2 * m.halfLine;
  if (m.axis == 0) return std::make_unique<btCapsuleShapeX>(m.radius, line);
  if (m.axis == 2) return std::make_unique<btCapsuleShapeZ>(m.radius, line);
  return std::make_unique<btCapsuleShape>(m.radius, line);
}

// Whether a sphere (radius 0: a point) at local, in the shape's own frame, is inside the shape.
bool Overlaps(const Dimensions& m, Vec3 local, float radius) {
  if (m.kind == ShapeKind::Box) {
    const Vec3 a = Abs(local);
    if (a.x < m.half.x && a.y < m.half.y && a.z < m.half.z) return true;
    const Vec3 out{std::max(a.x - m.half.x, 0.0f), std::max(a.y - m.half.y, 0.0f),
                   std::max(a.z - m.half.z, 0.0f)};
    return Dot(out, out) < radius * radius;
  }
  Vec3 nearest;  // the nearest point of the core: the centre, or the capsule's inner segment
  if (m.kind == ShapeKind::Capsule) {
    const float along = std::clamp(AxisOf(local, m.axis), -m.halfLine, m.halfLine);
    nearest = m.axis == 0 ? Vec3{along, 0, 0} : m.axis == 1 ? Vec3{0, along, 0} : Vec3{0, 0, along};
  }
  const float reach = m.radius + radius;
  const Vec3 d = local - nearest;
  return Dot(d, d) < reach * reach;
}

struct Entry {
  Collider* collider = nullptr;  // nullptr: a free slot
  RigidBody* body = nullptr;     // set when this collider carries the body
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> object;
  ShapeDesc desc;
  Vec3 scale;
  Dimensions dims;
  Role role = Role::Static;
  bool trigger = false;
  float mass = 0;
  int32_t constraints = -1;
  float friction = -1;
  bool useGravity = false;
  Vec3 gravity;
  // The object's placement and layer when we last synced from it or wrote to it.
  Vec3 lastPosition;
  Quat lastRotation;
  int layer = 0;
  int32_t nextOnObject = -1;  // the next slot whose collider sits on the same object, or -1
  uint64_t changedAt = 0;     // the step count when its body, placement or layer last changed
};

struct PairRecord {
  uint64_t keyA = 0, keyB = 0;
  platform::Ref<Collider> a, b;
  Vec3 point;
  Vec3 normalOnA;
  bool trigger = false;
  bool operator<(const PairRecord& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
  bool SamePair(const PairRecord& o) const { return keyA == o.keyA && keyB == o.keyB; }
};

}  // namespace

struct BulletPhysicsWorld::Impl final : platform::TransformWatcher {
  // Keeps out of the pair cache only the pairs that can never meet: two static colliders, neither a
  // trigger (a change of role or trigger flag rebuilds the body, which asks again). Layers may change
  // at any time, so the dispatcher below checks them.
  struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const Impl& impl) : impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      return impl.MayMeet(ProxySlot(a), ProxySlot(b));
    }
    const Impl& impl;
  };

  struct Dispatcher : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, Impl& impl) : btCollisionDispatcher(config), impl(impl) {
      setNearCallback(&Near);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      return impl.Meets(a->getUserIndex(), b->getUserIndex());
    }
    // Trigger pairs need only whether they overlap: no contact points, no penetration solver. A pair
    // that met in the last step and whose sides have not changed since keeps that step's answer: the
    // contact manifold Bullet kept, or the overlap it had.
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
      Impl& impl = static_cast<Dispatcher&>(d).impl;
      const int a = ProxySlot(pair.m_pProxy0), b = ProxySlot(pair.m_pProxy1);
      if (!impl.Meets(a, b)) return;  // unmarked, so that it is tested afresh when it meets again
      // The pair's spare word (Bullet leaves it to its users): the step count of its last test, shifted
      // up one bit, and whether it touched then.
      const uintptr_t last = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
      const bool still = impl.steps > 0 && (last >> 1) == impl.steps && impl.Still(a) && impl.Still(b);
      bool touching = false;
      if (impl.IsTriggerPair(a, b)) {
        touching = still ? (last & 1) != 0 : impl.Overlap(a, b);
        if (touching) impl.triggers.push_back(impl.MakeRecord(a, b, {}, {}));
      } else if (!still) {
        defaultNearCallback(pair, d, info);
      }
      pair.m_internalInfo1 =
          reinterpret_cast<void*>(static_cast<uintptr_t>((impl.steps + 1) << 1 | touching));
    }
    Impl& impl;
  };

  static int ProxySlot(const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex();
  }

  // Filters cast candidates by layer and leaves out colliders the cast starts in.
  template <typename Base>
  struct CastFilter : Base {
    CastFilter(const Impl& impl, LayerMask mask, Vec3 origin, float radius, const btVector3& from,
               const btVector3& to)
        : Base(from, to), impl(impl), mask(mask), origin(origin), radius(radius) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return impl.CastMayHit(o->getUserIndex(), mask, origin, radius);
    }
    const Impl& impl;
    LayerMask mask;
    Vec3 origin;
    float radius;
  };
  using RayFilter = CastFilter<btCollisionWorld::ClosestRayResultCallback>;
  using SweepFilter = CastFilter<btCollisionWorld::ClosestConvexResultCallback>;

  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher{&config, *this};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter{*this};
  Vec3 gravity{0, -9.81f, 0};
  std::vector<Entry> entries;
  std::vector<int32_t> freeSlots;
  std::vector<RigidBody*> bodies;
  std::vector<PairRecord> previous, current, events, triggers;
  std::vector<platform::Ref<platform::SceneObject>> moved;  // objects that told us they moved
  std::array<uint64_t, Layers::kCount> layerStamps{};
  uint64_t steps = 0;

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Only awake bodies get their bounds refreshed; static ones sleep and are refreshed when moved.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
    entries.reserve(256);
    previous.reserve(256);
    current.reserve(256);
    events.reserve(64);
    triggers.reserve(64);
    moved.reserve(256);
    freeSlots.reserve(256);
  }

  ~Impl() {
    for (Entry& e : entries) {
      if (!e.collider) continue;
      if (e.object) world.removeRigidBody(e.object.get());
      if (e.collider->object().watcher() == this) e.collider->object().SetWatcher(nullptr);
      WorldOf(*e.collider) = nullptr;
      SlotOf(*e.collider) = -1;
    }
    for (RigidBody* b : bodies) {
      WorldOf(*b) = nullptr;
      SlotOf(*b) = -1;
    }
  }

  const Entry* EntryAt(int slot) const {
    return slot >= 0 && slot < static_cast<int>(entries.size()) && entries[slot].collider ? &entries[slot]
                                                                                          : nullptr;
  }

  // Pairs meet when their layers collide and one side is a trigger or a body.
  bool Meets(int slotA, int slotB) const {
    const Entry* a = EntryAt(slotA);
    const Entry* b = EntryAt(slotB);
    if (!a || !b) return false;
    const platform::SceneObject& oa = a->collider->object();
    const platform::SceneObject& ob = b->collider->object();
    if (&oa == &ob || !Layers::Collides(oa.layer(), ob.layer())) return false;
    return a->collider->isTrigger || b->collider->isTrigger || a->body || b->body;
  }

  bool MayMeet(int slotA, int slotB) const {
    const Entry* a = EntryAt(slotA);
    const Entry* b = EntryAt(slotB);
    if (!a || !b) return true;
    return a->trigger || b->trigger || a->role != Role::Static || b->role != Role::Static;
  }

  bool IsTriggerPair(int slotA, int slotB) const {
    const Entry* a = EntryAt(slotA);
    const Entry* b = EntryAt(slotB);
    return a && b && (a->collider->isTrigger || b->collider->isTrigger);
  }

  // Not moved by Bullet, and not changed by us since the last step's pair tests.
  bool Still(int slot) const {
    return entries[slot].role != Role::Dynamic && entries[slot].changedAt < steps;
  }

  // Touching as the contact test would have it: the shapes' cores (Bullet's shapes without their
  // margins) closer than the margins plus the touch distance, or overlapping.
  bool Overlap(int slotA, int slotB) const {
    const btCollisionObject& a = *entries[slotA].object;
    const btCollisionObject& b = *entries[slotB].object;
    const auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    const bool apart =
        btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(), guess, r);
    if (apart) return r.distance <= sa->getMargin() + sb->getMargin() + kTouchDistance;
    return r.status == btGjkEpaSolver2::sResults::Penetrating;
  }

  void Bump(int layer) {
    if (layer >= 0 && layer < Layers::kCount) ++layerStamps[layer];
  }

  uint64_t Stamp(LayerMask mask) const {
    uint64_t sum = 0;
    for (int l = 0; l < Layers::kCount; ++l)
      if (mask.Contains(l)) sum += layerStamps[l];
    return sum;
  }

  void OnTransformChanged(platform::SceneObject& o) override { moved.emplace_back(&o); }

  // Joins the slot to its object's list of slots, watching the object.
  void Watch(int slot) {
    platform::SceneObject& o = entries[slot].collider->object();
    entries[slot].nextOnObject = o.watcher() == this ? o.watchTag() : -1;
    o.SetWatcher(this, slot);
  }

  void Unwatch(int slot) {
    platform::SceneObject& o = entries[slot].collider->object();
    if (o.watcher() != this) return;
    const int32_t next = entries[slot].nextOnObject;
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

  bool CastMayHit(int slot, LayerMask mask, Vec3 origin, float radius) const {
    const Entry* e = EntryAt(slot);
    if (!e || !mask.Contains(e->collider->object().layer())) return false;
    const btTransform& t = e->object->getWorldTransform();
    const Vec3 local = FromBt(t.invXform(ToBt(origin)));
    return !Overlaps(e->dims, local, radius);
  }

  static Role RoleOf(const Entry& e) {
    if (!e.body) return Role::Static;
    return e.body->isKinematic ? Role::Kinematic : Role::Dynamic;
  }

  btTransform PoseOf(const Entry& e) const {
    const platform::SceneObject& o = e.collider->object();
    const Quat r = o.rotation();
    return btTransform(ToBt(r), ToBt(o.position() + r * Scale(e.desc.center, e.scale)));
  }

  bool NeedsBuild(const Entry& e) const {
    return !e.object || e.collider->shape() != e.desc || e.collider->lossyScale() != e.scale ||
           RoleOf(e) != e.role || e.collider->isTrigger != e.trigger ||
           (e.role == Role::Dynamic && e.body->mass != e.mass);
  }

  // (Re)makes the Bullet body of a slot from its components; keeps a dynamic body's motion.
  void Build(int slot) {
    Entry& e = entries[slot];
    const bool carry = e.object && e.role == Role::Dynamic;
    btVector3 v(0, 0, 0), w(0, 0, 0);
    if (carry) {
      v = e.object->getLinearVelocity();
      w = e.object->getAngularVelocity();
    }
    if (e.object) world.removeRigidBody(e.object.get());
    e.desc = e.collider->shape();
    e.scale = e.collider->lossyScale();
    e.dims = Measure(e.desc, e.scale);
    e.shape = MakeShape(e.dims);
    e.role = RoleOf(e);
    e.trigger = e.collider->isTrigger;
    e.mass = e.role == Role::Dynamic ? e.body->mass : 0;
    const float mass = e.role == Role::Dynamic ? std::max(e.mass, 1e-4f) : 0;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) e.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, e.shape.get(), inertia);
    info.m_startWorldTransform = PoseOf(e);
    e.object = std::make_unique<btRigidBody>(info);
    int flags = e.object->getCollisionFlags();
    if (e.role == Role::Kinematic)
      flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    e.object->setUserIndex(slot);
    world.addRigidBody(e.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Static bodies stay asleep (Bullet puts them so): their bounds are refreshed only when they move.
    // Moving ones never sleep, so that nothing depends on Bullet's sleeping rules. Pair tests ignore
    // sleep either way: the dispatcher decides.
    if (e.role != Role::Static) e.object->forceActivationState(DISABLE_DEACTIVATION);
    if (e.role == Role::Dynamic) StartMotion(e, carry, v, w);
    Remember(e);
  }

  void StartMotion(Entry& e, bool carry, btVector3 v, btVector3 w) {
    if (!carry) {
      v = ToBt(PendingVelocityOf(*e.body));
      w = ToBt(PendingAngularVelocityOf(*e.body));
      PendingVelocityOf(*e.body) = {};
      PendingAngularVelocityOf(*e.body) = {};
    }
    ApplySettings(e, true);
    e.object->setLinearVelocity(v * e.object->getLinearFactor());
    e.object->setAngularVelocity(w * e.object->getAngularFactor());
  }

  // Constraints and gravity, when they changed since the body last saw them.
  void ApplySettings(Entry& e, bool fresh = false) {
    const RigidBody& b = *e.body;
    if (fresh || b.constraints != e.constraints) {
      const int32_t c = b.constraints;
      auto free = [c](int32_t bit) { return (c & bit) ? 0.0f : 1.0f; };
      e.object->setLinearFactor(btVector3(free(RigidBody::kFreezePositionX),
                                          free(RigidBody::kFreezePositionY),
                                          free(RigidBody::kFreezePositionZ)));
      e.object->setAngularFactor(btVector3(free(RigidBody::kFreezeRotationX),
                                           free(RigidBody::kFreezeRotationY),
                                           free(RigidBody::kFreezeRotationZ)));
      e.constraints = c;
    }
    if (fresh || b.friction != e.friction) {
      e.object->setFriction(b.friction);
      e.friction = b.friction;
    }
    if (fresh || b.useGravity != e.useGravity || gravity != e.gravity) {
      int flags = e.object->getFlags();
      flags = b.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY;
      e.object->setFlags(flags);
      e.object->setGravity(b.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
      e.useGravity = b.useGravity;
      e.gravity = gravity;
    }
  }

  void Remember(Entry& e) {
    const platform::SceneObject& o = e.collider->object();
    e.lastPosition = o.position();
    e.lastRotation = o.rotation();
    e.changedAt = steps;
    Bump(e.layer);
    e.layer = o.layer();
    Bump(e.layer);
  }

  // Brings one slot up to date with its object: rebuilds on shape or role changes, moves it when the
  // object moved (a dynamic body too: the game placed it).
  void SyncSlot(int slot) {
    Entry& e = entries[slot];
    if (NeedsBuild(e)) return Build(slot);
    if (e.role == Role::Dynamic) ApplySettings(e);
    const platform::SceneObject& o = e.collider->object();
    if (o.position() == e.lastPosition && o.rotation() == e.lastRotation) {
      if (o.layer() != e.layer) Remember(e);
      return;
    }
    const btTransform pose = PoseOf(e);
    e.object->setWorldTransform(pose);
    // Kinematic bodies keep the old interpolation pose: Bullet derives their velocity from the move.
    if (e.role != Role::Kinematic) e.object->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(e.object.get());
    Remember(e);
  }

  // Brings the world up to date before a step or a query: the objects that moved, then the edits that
  // no object hears of (shape, trigger flag and body settings are plain fields).
  void Sync() {
    SyncMoved();
    SyncEdits();
  }

  void SyncMoved() {
    // By index: a rebuild may not add to the list, but stays safe if it does.
    for (size_t i = 0; i < moved.size(); ++i) {
      platform::SceneObject* o = moved[i].get();
      if (!o || o->watcher() != this) continue;
      Acknowledge(*o);
      (void)o->position();  // reading the placement arms the next notice (TransformWatcher)
      for (int32_t slot = o->watchTag(); slot >= 0; slot = entries[slot].nextOnObject) SyncSlot(slot);
    }
    moved.clear();
  }

  void SyncEdits() {
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      Entry& e = entries[i];
      if (!e.collider) continue;
      if (Edited(e))
        Build(i);
      else if (e.role == Role::Dynamic)
        ApplySettings(e);
    }
  }

  // A rebuild for what changed without a move (scale changes move the object, so SyncSlot sees them).
  bool Edited(const Entry& e) const {
    return e.collider->isTrigger != e.trigger || RoleOf(e) != e.role ||
           (e.role == Role::Dynamic && e.body->mass != e.mass) || e.collider->shape() != e.desc;
  }

  void WriteBack() {
    for (Entry& e : entries) {
      if (!e.collider || e.role != Role::Dynamic) continue;
      const btTransform& t = e.object->getWorldTransform();
      const Quat r = FromBt(t.getRotation());
      platform::SceneObject& o = e.collider->object();
      o.SetRotation(r);
      o.SetPosition(FromBt(t.getOrigin()) - r * Scale(e.desc.center, e.scale));
      Remember(e);
    }
  }

  void CollectPairs() {
    current.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) AddPair(*dispatcher.getManifoldByIndexInternal(i));
    current.insert(current.end(), triggers.begin(), triggers.end());
    triggers.clear();
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end(),
                              [](const PairRecord& x, const PairRecord& y) { return x.SamePair(y); }),
                  current.end());
    // Both lists are sorted: the new pairs are those of current missing from previous.
    size_t p = 0;
    for (const PairRecord& r : current) {
      while (p < previous.size() && previous[p] < r) ++p;
      if (p < previous.size() && previous[p].SamePair(r)) continue;
      events.push_back(r);
    }
    std::swap(previous, current);
  }

  void AddPair(const btPersistentManifold& m) {
    const int slot0 = m.getBody0()->getUserIndex(), slot1 = m.getBody1()->getUserIndex();
    if (!Meets(slot0, slot1)) return;
    const btManifoldPoint* deepest = nullptr;
    for (int k = 0; k < m.getNumContacts(); ++k) {
      const btManifoldPoint& pt = m.getContactPoint(k);
      if (pt.getDistance() <= kTouchDistance && (!deepest || pt.getDistance() < deepest->getDistance()))
        deepest = &pt;
    }
    if (!deepest) return;
    // Bullet's normal points from body 1 towards body 0.
    current.push_back(MakeRecord(
        slot0, slot1, FromBt((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f),
        FromBt(deepest->m_normalWorldOnB)));
  }

  // normalOn0 points from the collider of slot1 towards that of slot0.
  PairRecord MakeRecord(int slot0, int slot1, Vec3 point, Vec3 normalOn0) const {
    Collider* c0 = entries[slot0].collider;
    Collider* c1 = entries[slot1].collider;
    PairRecord r;
    const bool swap = Pack(c1->id()) < Pack(c0->id());
    r.a = swap ? c1 : c0;
    r.b = swap ? c0 : c1;
    r.keyA = Pack(r.a.id());
    r.keyB = Pack(r.b.id());
    r.point = point;
    r.normalOnA = swap ? -normalOn0 : normalOn0;
    r.trigger = c0->isTrigger || c1->isTrigger;
    return r;
  }

  void ForgetPairsOf(const Collider& c) {
    const uint64_t key = Pack(c.id());
    previous.erase(std::remove_if(previous.begin(), previous.end(),
                                  [key](const PairRecord& r) { return r.keyA == key || r.keyB == key; }),
                   previous.end());
  }

  int Allocate() {
    if (!freeSlots.empty()) {
      const int slot = freeSlots.back();
      freeSlots.pop_back();
      return slot;
    }
    entries.emplace_back();
    // Room for every slot to be freed, so that removing a collider (a coin picked up) never allocates.
    if (freeSlots.capacity() < entries.capacity()) freeSlots.reserve(entries.capacity());
    return static_cast<int>(entries.size()) - 1;
  }

  // The slot carrying a body, made up to date so that reads and pushes see its current role.
  Entry* BodySlot(const RigidBody& b) {
    const int slot = SlotOf(b);
    if (slot < 0 || !EntryAt(slot)) return nullptr;
    SyncSlot(slot);
    return &entries[slot];
  }

  Entry* DynamicSlot(const RigidBody& b) {
    Entry* e = BodySlot(b);
    return e && e->role == Role::Dynamic ? e : nullptr;
  }

  // Hands a body to the first collider of its object that carries none.
  void AttachBody(RigidBody& b) {
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      Entry& e = entries[i];
      if (!e.collider || e.body || &e.collider->object() != &b.object()) continue;
      e.body = &b;
      SlotOf(b) = i;
      Build(i);
      return;
    }
  }

  bool FillHit(const btCollisionObject* o, float fraction, btVector3 normal, Vec3 origin, Vec3 dir,
               float length, RayHit* hit) const {
    if (!o) return false;
    if (hit) {
      hit->collider = entries[o->getUserIndex()].collider;
      hit->distance = fraction * length;
      hit->point = origin + dir * hit->distance;
      hit->normal = FromBt(normal.fuzzyZero() ? btVector3(0, 0, 0) : normal.normalized());
    }
    return true;
  }
};

BulletPhysicsWorld::BulletPhysicsWorld() : impl_((InstallBulletAllocator(), std::make_unique<Impl>())) {}
BulletPhysicsWorld::~BulletPhysicsWorld() = default;

void BulletPhysicsWorld::Step(float dt) {
  impl_->Sync();
  impl_->world.stepSimulation(dt, 0);
  ++impl_->steps;
  impl_->WriteBack();
  impl_->CollectPairs();
}

void BulletPhysicsWorld::DeliverEvents() {
  // Index loop over a copy of each record: callbacks may make and remove colliders.
  for (size_t i = 0; i < impl_->events.size(); ++i) {
    const PairRecord r = impl_->events[i];
    Collider* a = r.a.get();
    Collider* b = r.b.get();
    if (!a || !b) continue;
    if (r.trigger)
      SendTriggerEntered(*a, *b);
    else
      SendContactBegan(*a, *b, r.point, r.normalOnA);
  }
  impl_->events.clear();
}

namespace {
// The length a cast runs, or 0 when it cannot run.
float CastLength(Vec3 dir, float maxDistance) {
  if (!(maxDistance > 0) || Length(dir) < 1e-12f) return 0;
  return std::min(maxDistance, kFarCast);
}
}  // namespace

bool BulletPhysicsWorld::Raycast(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask, RayHit* hit) {
  const float length = CastLength(dir, maxDistance);
  if (length <= 0) return false;
  impl_->Sync();
  const Vec3 d = platform::Normalized(dir);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
  Impl::RayFilter cb(*impl_, mask, origin, 0, from, to);
  impl_->world.rayTest(from, to, cb);
  return cb.hasHit() && impl_->FillHit(cb.m_collisionObject, cb.m_closestHitFraction, cb.m_hitNormalWorld,
                                       origin, d, length, hit);
}

bool BulletPhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 dir, float maxDistance, LayerMask mask,
                                    RayHit* hit) {
  const float length = CastLength(dir, maxDistance);
  if (length <= 0 || !(radius > 0)) return radius == 0 && Raycast(origin, dir, maxDistance, mask, hit);
  impl_->Sync();
  const Vec3 d = platform::Normalized(dir);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
  Impl::SweepFilter cb(*impl_, mask, origin, radius, from, to);
  btSphereShape sphere(radius);
  const btQuaternion none = btQuaternion::getIdentity();
  impl_->world.convexSweepTest(&sphere, btTransform(none, from), btTransform(none, to), cb);
  if (!cb.hasHit() || !impl_->FillHit(cb.m_hitCollisionObject, cb.m_closestHitFraction, cb.m_hitNormalWorld,
                                      origin, d, length, hit))
    return false;
  if (hit) hit->point = FromBt(cb.m_hitPointWorld);
  return true;
}

void BulletPhysicsWorld::SetGravity(Vec3 gravity) {
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
}

Vec3 BulletPhysicsWorld::gravity() const { return impl_->gravity; }

// Edits of plain fields count from the next step or query that sees them: looking for them here would
// cost a pass over every collider, which is what the stamp saves its callers.
uint64_t BulletPhysicsWorld::LayerStamp(LayerMask mask) {
  impl_->SyncMoved();
  return impl_->Stamp(mask);
}

void BulletPhysicsWorld::AddCollider(Collider& collider) {
  if (WorldOf(collider)) return;
  const int slot = impl_->Allocate();
  Entry& e = impl_->entries[slot];
  e = Entry{};
  e.collider = &collider;
  WorldOf(collider) = this;
  SlotOf(collider) = slot;
  RigidBody* b = collider.attachedBody();
  if (b && WorldOf(*b) == this && SlotOf(*b) < 0) {
    e.body = b;
    SlotOf(*b) = slot;
  }
  impl_->Build(slot);
  impl_->Watch(slot);
}

void BulletPhysicsWorld::RemoveCollider(Collider& collider) {
  if (WorldOf(collider) != this) return;
  const int slot = SlotOf(collider);
  Entry& e = impl_->entries[slot];
  RigidBody* b = e.body;
  impl_->Unwatch(slot);
  impl_->Bump(e.layer);
  impl_->world.removeRigidBody(e.object.get());
  e = Entry{};
  impl_->freeSlots.push_back(slot);
  impl_->ForgetPairsOf(collider);
  WorldOf(collider) = nullptr;
  SlotOf(collider) = -1;
  if (b) {
    SlotOf(*b) = -1;
    impl_->AttachBody(*b);
  }
}

void BulletPhysicsWorld::AddBody(RigidBody& body) {
  if (WorldOf(body)) return;
  WorldOf(body) = this;
  SlotOf(body) = -1;
  impl_->bodies.push_back(&body);
  impl_->AttachBody(body);
}

void BulletPhysicsWorld::RemoveBody(RigidBody& body) {
  if (WorldOf(body) != this) return;
  const int slot = SlotOf(body);
  WorldOf(body) = nullptr;
  SlotOf(body) = -1;
  auto& bodies = impl_->bodies;
  bodies.erase(std::remove(bodies.begin(), bodies.end(), &body), bodies.end());
  if (slot >= 0 && impl_->EntryAt(slot)) {
    impl_->entries[slot].body = nullptr;
    impl_->Build(slot);
  }
}

Vec3 BulletPhysicsWorld::Velocity(const RigidBody& body) const {
  const int slot = SlotOf(body);
  const Entry* e = impl_->EntryAt(slot);
  return e ? FromBt(e->object->getLinearVelocity()) : PendingVelocityOf(body);
}

void BulletPhysicsWorld::SetVelocity(RigidBody& body, Vec3 v) {
  if (Entry* e = impl_->BodySlot(body)) {
    e->object->setLinearVelocity(ToBt(v) * e->object->getLinearFactor());
  } else {
    PendingVelocityOf(body) = v;
  }
}

Vec3 BulletPhysicsWorld::AngularVelocity(const RigidBody& body) const {
  const Entry* e = impl_->EntryAt(SlotOf(body));
  return e ? FromBt(e->object->getAngularVelocity()) : PendingAngularVelocityOf(body);
}

void BulletPhysicsWorld::SetAngularVelocity(RigidBody& body, Vec3 w) {
  if (Entry* e = impl_->BodySlot(body)) {
    e->object->setAngularVelocity(ToBt(w) * e->object->getAngularFactor());
  } else {
    PendingAngularVelocityOf(body) = w;
  }
}

void BulletPhysicsWorld::ApplyForce(RigidBody& body, Vec3 force, ForceMode mode) {
  Entry* e = impl_->DynamicSlot(body);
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
  Entry* e = impl_->DynamicSlot(body);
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
