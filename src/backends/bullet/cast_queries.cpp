/*
 * Casts go to Bullet as a segment from the origin along the normalized direction, and CastFilter
 * drops candidates before Bullet tests their shapes. A candidate is dropped when its slot is
 * empty, its layer is outside the mask or its shape already holds the start. FillHit turns the
 * closest remaining hit into a RayHit, using the Bullet object's user index to find the slot and
 * so the collider.
 */
#include "bullet/cast_queries.h"

#include "bullet/bullet_convert.h"
#include "bullet/slot_table.h"

namespace backends {

using platform::LayerMask;
using platform::RayHit;
using platform::Vec3;

// Filters cast candidates by layer and leaves out colliders the cast starts in.
template <typename Base>
struct BulletPhysicsWorld::CastQueries::CastFilter : Base {
  CastFilter(const CastQueries& queries, LayerMask mask, Vec3 origin, float radius, const btVector3& from,
             const btVector3& to)
      : Base(from, to), queries(queries), mask(mask), origin(origin), radius(radius) {}
  // Replaces the base's group and mask test outright, so Bullet's own filter bits play no part in
  // casts.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return queries.CastMayHit(o->getUserIndex(), mask, origin, radius);
  }
  const CastQueries& queries;
  LayerMask mask;
  Vec3 origin;
  float radius;
};

bool BulletPhysicsWorld::CastQueries::CastMayHit(int slot, LayerMask mask, Vec3 origin, float radius) const {
  const SlotTable::Entry* e = slots_.EntryAt(slot);
  if (!e || !mask.Contains(e->collider->object().layer())) return false;
  const btTransform& t = e->object->getWorldTransform();
  // Undoing the body's pose puts the origin in the shape's own frame, where the scaled dims apply
  // directly.
  const Vec3 local = FromBt(t.invXform(ToBt(origin)));
  return !e->dims.Overlaps(local, radius);
}

bool BulletPhysicsWorld::CastQueries::FillHit(const btCollisionObject* o, float fraction, btVector3 normal,
                                              Vec3 origin, Vec3 dir, float length, RayHit* hit) const {
  if (!o) return false;
  // A null hit asks only whether something was struck.
  if (hit) {
    hit->collider = slots_.entries[o->getUserIndex()].collider;
    hit->distance = fraction * length;
    // The fraction runs along the cast: 0.25 of length 8 gives distance 2.
    hit->point = origin + dir * hit->distance;
    // A near-zero normal cannot be normalized, so it is reported as zero.
    hit->normal = FromBt(normal.fuzzyZero() ? btVector3(0, 0, 0) : normal.normalized());
  }
  return true;
}

bool BulletPhysicsWorld::CastQueries::Raycast(Vec3 origin, Vec3 dir, float length, LayerMask mask,
                                              RayHit* hit) const {
  const Vec3 d = platform::Normalized(dir);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
  CastFilter<btCollisionWorld::ClosestRayResultCallback> cb(*this, mask, origin, 0, from, to);
  world_.rayTest(from, to, cb);
  return cb.hasHit() &&
         FillHit(cb.m_collisionObject, cb.m_closestHitFraction, cb.m_hitNormalWorld, origin, d, length, hit);
}

bool BulletPhysicsWorld::CastQueries::SphereCast(Vec3 origin, float radius, Vec3 dir, float length,
                                                 LayerMask mask, RayHit* hit) const {
  const Vec3 d = platform::Normalized(dir);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * length);
  CastFilter<btCollisionWorld::ClosestConvexResultCallback> cb(*this, mask, origin, radius, from, to);
  btSphereShape sphere(radius);
  const btQuaternion none = btQuaternion::getIdentity();
  world_.convexSweepTest(&sphere, btTransform(none, from), btTransform(none, to), cb);
  if (!cb.hasHit() ||
      !FillHit(cb.m_hitCollisionObject, cb.m_closestHitFraction, cb.m_hitNormalWorld, origin, d, length, hit))
    return false;
  // FillHit's point is where the sphere's centre stops; a sweep reports the contact point instead,
  // while distance stays the centre's travel.
  if (hit) hit->point = FromBt(cb.m_hitPointWorld);
  return true;
}

}  // namespace backends
