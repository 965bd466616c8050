#pragma once
// An oriented box collider.

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vec3 center;
  Vec3 size = Vec3::One();

  ShapeDesc shape() const override;
  static void Reflect(TypeBuilder<BoxCollider>& t);
};

}  // namespace platform
