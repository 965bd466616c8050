#pragma once
// A sphere collider; a non-uniform scale uses its largest axis.

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  Vec3 center;
  float radius = 0.5f;

  ShapeDesc shape() const override;
  static void Reflect(TypeBuilder<SphereCollider>& t);
};

}  // namespace platform
