#pragma once
// Base of the collider components. A collider's layer and tag are its object's; it uses the object's
// world placement and lossy scale. It takes part in queries and events while it is enabled on an
// active object.

#include <cstdint>
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;
class PhysicsWorld;
class RigidBody;

enum class ShapeKind : int32_t { Box, Sphere, Capsule };

/// The shape a collider asks for, in its object's space before scale.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center;
  Vec3 size = Vec3::One();  // box
  float radius = 0.5f;      // sphere, capsule
  float height = 2.0f;      // capsule, caps included
  int32_t direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
  constexpr bool operator==(const ShapeDesc&) const = default;
};

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}
  ~Collider() override;

  // The world rechecks these and the shape's fields when the collider joins or moves, before its first
  // step or query, and after Edited(); a later edit of a still collider needs Edited().
  bool isTrigger = false;

  /// The object's layer and tag, which are the collider's.
  int layer() const;
  const std::string& tag() const;
  /// The shape to build, read by the physics world whenever it syncs.
  virtual ShapeDesc shape() const = 0;
  /// The body this collider moves with: a RigidBody on the same object, or nullptr.
  RigidBody* attachedBody() const;
  /// The product of local scales up the parent chain.
  Vec3 lossyScale() const;
  /// Tells the world the shape's fields or isTrigger changed.
  void Edited();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  static void Reflect(TypeBuilder<Collider>& t);

 private:
  friend class PhysicsWorld;
  void Leave();
  PhysicsWorld* world_ = nullptr;
  int32_t slot_ = -1;
};

}  // namespace platform
