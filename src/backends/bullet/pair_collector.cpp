#include "bullet/pair_collector.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "bullet/bullet_convert.h"
#include "bullet/slot_table.h"
#include "platform/scene/scene_object.h"

namespace backends {

using platform::Collider;
using platform::Layers;
using platform::Vec3;

namespace {

// Manifold points count as touching up to this separation (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 1e-3f;

uint64_t Pack(platform::ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }

}  // namespace

BulletPhysicsWorld::PairCollector::PairCollector(btCollisionConfiguration& config, const SlotTable& slots)
    : slots_(slots), dispatcher_(&config, *this) {
  previous_.reserve(256);
  current_.reserve(256);
  events.reserve(64);
  triggers_.reserve(64);
}

// Trigger pairs need only whether they overlap: no contact points, no penetration solver. A pair that
// met in the last step and whose sides have not changed since keeps that step's answer: the contact
// manifold Bullet kept, or the overlap it had.
void BulletPhysicsWorld::PairCollector::Dispatcher::Near(btBroadphasePair& pair, btCollisionDispatcher& d,
                                                         const btDispatcherInfo& info) {
  PairCollector& pairs = static_cast<Dispatcher&>(d).pairs;
  const SlotTable& slots = pairs.slots_;
  const int a = ProxySlot(pair.m_pProxy0), b = ProxySlot(pair.m_pProxy1);
  if (!pairs.Meets(a, b)) return;  // unmarked, so that it is tested afresh when it meets again
  // The pair's spare word (Bullet leaves it to its users): the step count of its last test, shifted up
  // one bit, and whether it touched then.
  const uintptr_t last = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
  const bool still = slots.steps > 0 && (last >> 1) == slots.steps && slots.Still(a) && slots.Still(b);
  bool touching = false;
  if (pairs.IsTriggerPair(a, b)) {
    touching = still ? (last & 1) != 0 : pairs.Overlap(a, b);
    if (touching) pairs.triggers_.push_back(pairs.MakeRecord(a, b, {}, {}));
  } else if (!still) {
    defaultNearCallback(pair, d, info);
  }
  pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>((slots.steps + 1) << 1 | touching));
}

bool BulletPhysicsWorld::PairCollector::Meets(int slotA, int slotB) const {
  const SlotTable::Entry* a = slots_.EntryAt(slotA);
  const SlotTable::Entry* b = slots_.EntryAt(slotB);
  if (!a || !b) return false;
  const platform::SceneObject& oa = a->collider->object();
  const platform::SceneObject& ob = b->collider->object();
  if (&oa == &ob || !Layers::Collides(oa.layer(), ob.layer())) return false;
  return a->collider->isTrigger || b->collider->isTrigger || a->body || b->body;
}

bool BulletPhysicsWorld::PairCollector::MayMeet(int slotA, int slotB) const {
  const SlotTable::Entry* a = slots_.EntryAt(slotA);
  const SlotTable::Entry* b = slots_.EntryAt(slotB);
  if (!a || !b) return true;
  using Role = SlotTable::Role;
  return a->trigger || b->trigger || a->role != Role::Static || b->role != Role::Static;
}

bool BulletPhysicsWorld::PairCollector::IsTriggerPair(int slotA, int slotB) const {
  const SlotTable::Entry* a = slots_.EntryAt(slotA);
  const SlotTable::Entry* b = slots_.EntryAt(slotB);
  return a && b && (a->collider->isTrigger || b->collider->isTrigger);
}

bool BulletPhysicsWorld::PairCollector::Overlap(int slotA, int slotB) const {
  const btCollisionObject& a = *slots_.entries[slotA].object;
  const btCollisionObject& b = *slots_.entries[slotB].object;
  const auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
  const auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
  btGjkEpaSolver2::sResults r;
  const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
  const bool apart =
      btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(), guess, r);
  if (apart) return r.distance <= sa->getMargin() + sb->getMargin() + kTouchDistance;
  return r.status == btGjkEpaSolver2::sResults::Penetrating;
}

void BulletPhysicsWorld::PairCollector::Collect() {
  current_.clear();
  const int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) AddPair(*dispatcher_.getManifoldByIndexInternal(i));
  current_.insert(current_.end(), triggers_.begin(), triggers_.end());
  triggers_.clear();
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const PairRecord& x, const PairRecord& y) { return x.SamePair(y); }),
                 current_.end());
  // Both lists are sorted: the new pairs are those of current missing from previous.
  size_t p = 0;
  for (const PairRecord& r : current_) {
    while (p < previous_.size() && previous_[p] < r) ++p;
    if (p < previous_.size() && previous_[p].SamePair(r)) continue;
    events.push_back(r);
  }
  std::swap(previous_, current_);
}

void BulletPhysicsWorld::PairCollector::AddPair(const btPersistentManifold& m) {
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
  current_.push_back(MakeRecord(
      slot0, slot1, FromBt((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f),
      FromBt(deepest->m_normalWorldOnB)));
}

BulletPhysicsWorld::PairCollector::PairRecord BulletPhysicsWorld::PairCollector::MakeRecord(
    int slot0, int slot1, Vec3 point, Vec3 normalOn0) const {
  Collider* c0 = slots_.entries[slot0].collider;
  Collider* c1 = slots_.entries[slot1].collider;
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

void BulletPhysicsWorld::PairCollector::ForgetPairsOf(const Collider& c) {
  const uint64_t key = Pack(c.id());
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                 [key](const PairRecord& r) { return r.keyA == key || r.keyB == key; }),
                  previous_.end());
}

}  // namespace backends
