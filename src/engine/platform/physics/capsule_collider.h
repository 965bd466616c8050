#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis. height counts the caps.

#include <cstdint>

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  static constexpr int32_t kAxisX = 0, kAxisY = 1, kAxisZ = 2;

  Vec3 center;
  float radius = 0.5f;
  int32_t direction = kAxisY;

  /// Length from cap to cap, before scale.
  float height() const { return height_; }
  void set_height(float h) {
    height_ = h;
    Edited();
  }

  ShapeDesc shape() const override;
  static void Reflect(TypeBuilder<CapsuleCollider>& t);

 private:
  float height_ = 2.0f;
};

}  // namespace platform
