#pragma once
// Ray and sphere casts against the slots: filtered by layer, leaving out colliders the cast starts in.

#include <btBulletDynamicsCommon.h>

#include "bullet/bullet_physics_world.h"

namespace backends {

class BulletPhysicsWorld::CastQueries {
 public:
  CastQueries(btDiscreteDynamicsWorld& world, const SlotTable& slots) : world_(world), slots_(slots) {}

  // The world must be synced first.
  bool Raycast(platform::Vec3 origin, platform::Vec3 dir, float length, platform::LayerMask mask,
               platform::RayHit* hit) const;
  bool SphereCast(platform::Vec3 origin, float radius, platform::Vec3 dir, float length,
                  platform::LayerMask mask, platform::RayHit* hit) const;

 private:
  template <typename Base>
  struct CastFilter;

  bool CastMayHit(int slot, platform::LayerMask mask, platform::Vec3 origin, float radius) const;
  bool FillHit(const btCollisionObject* o, float fraction, btVector3 normal, platform::Vec3 origin,
               platform::Vec3 dir, float length, platform::RayHit* hit) const;

  btDiscreteDynamicsWorld& world_;
  const SlotTable& slots_;
};

}  // namespace backends
