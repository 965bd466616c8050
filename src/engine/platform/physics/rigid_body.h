#pragma once
// Makes its object's collider a body: dynamic bodies are moved by the world and write their placement
// back to the object; kinematic bodies follow the object and push dynamic ones.

#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class RigidBody : public Component {
 public:
  // Bits of constraints.
  static constexpr int32_t kFreezePositionX = 2, kFreezePositionY = 4, kFreezePositionZ = 8;
  static constexpr int32_t kFreezeRotationX = 16, kFreezeRotationY = 32, kFreezeRotationZ = 64;
  static constexpr int32_t kFreezePosition = 14, kFreezeRotation = 112, kFreezeAll = 126;

  RigidBody() = default;
  RigidBody(const RigidBody& other);
  ~RigidBody() override;

  float mass = 1;
  bool isKinematic = false;
  bool useGravity = true;
  int32_t constraints = 0;
  /// Friction of the body against what it touches (the world multiplies both sides'); 0 slides freely.
  float friction = 0.5f;

  /// Linear velocity in world units per second (kept until the body joins a world when set before).
  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  /// Angular velocity in radians per second about world axes.
  void SetAngularVelocity(Vec3 w);
  /// Pushes the body's centre; ignored by kinematic bodies and bodies not in a world.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Switches between following the object and being moved by the world.
  void SetKinematic(bool kinematic) { isKinematic = kinematic; }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  static void Reflect(TypeBuilder<RigidBody>& t);

 private:
  friend class PhysicsWorld;
  void Leave();
  PhysicsWorld* world_ = nullptr;
  int32_t slot_ = -1;
  Vec3 pendingVelocity_;
  Vec3 pendingAngularVelocity_;
};

}  // namespace platform
