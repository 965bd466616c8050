#pragma once
// Which pairs of colliders meet, tested how, and which of them started to touch in a step. We decide
// from the layer matrix, not Bullet's filter, so that triggers and bumps work between static and
// kinematic colliders too; trigger pairs get an overlap test, not contact points.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "bullet/bullet_physics_world.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"

namespace backends {

class BulletPhysicsWorld::PairCollector {
 public:
  struct PairRecord {
    uint64_t keyA = 0, keyB = 0;
    platform::Ref<platform::Collider> a, b;
    platform::Vec3 point;
    platform::Vec3 normalOnA;
    bool trigger = false;
    bool operator<(const PairRecord& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    bool SamePair(const PairRecord& o) const { return keyA == o.keyA && keyB == o.keyB; }
  };

  PairCollector(btCollisionConfiguration& config, const SlotTable& slots);
  PairCollector(const PairCollector&) = delete;
  PairCollector& operator=(const PairCollector&) = delete;

  btCollisionDispatcher& dispatcher() { return dispatcher_; }
  btOverlapFilterCallback& filter() { return filter_; }

  // After a step: the pairs that touch now and did not in the step before become events.
  void Collect();
  void ForgetPairsOf(const platform::Collider& c);

  std::vector<PairRecord> events;

 private:
  // Keeps out of the pair cache only the pairs that can never meet: two static colliders, neither a
  // trigger (a change of role or trigger flag rebuilds the body, which asks again). Layers may change
  // at any time, so the dispatcher below checks them.
  struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PairCollector& pairs) : pairs(pairs) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      return pairs.MayMeet(ProxySlot(a), ProxySlot(b));
    }
    const PairCollector& pairs;
  };

  struct Dispatcher : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, PairCollector& pairs)
        : btCollisionDispatcher(config), pairs(pairs) {
      setNearCallback(&Near);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      return pairs.Meets(a->getUserIndex(), b->getUserIndex());
    }
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
    PairCollector& pairs;
  };

  static int ProxySlot(const btBroadphaseProxy* p) {
    return static_cast<const btCollisionObject*>(p->m_clientObject)->getUserIndex();
  }

  // Pairs meet when their layers collide and one side is a trigger or a body.
  bool Meets(int slotA, int slotB) const;
  bool MayMeet(int slotA, int slotB) const;
  bool IsTriggerPair(int slotA, int slotB) const;
  // Touching as the contact test would have it: the shapes' cores (Bullet's shapes without their
  // margins) closer than the margins plus the touch distance, or overlapping.
  bool Overlap(int slotA, int slotB) const;
  void AddPair(const btPersistentManifold& m);
  // normalOn0 points from the collider of slot1 towards that of slot0.
  PairRecord MakeRecord(int slot0, int slot1, platform::Vec3 point, platform::Vec3 normalOn0) const;

  const SlotTable& slots_;
  Dispatcher dispatcher_;
  PairFilter filter_{*this};
  std::vector<PairRecord> previous_, current_, triggers_;
};

}  // namespace backends
