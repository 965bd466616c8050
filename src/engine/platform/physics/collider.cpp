/*
 * Ties colliders to the physics world and describes the box, sphere and capsule shapes. Enabling a
 * collider adds it to the current host's world; disabling, destroying or deleting it goes through
 * Leave. While it is in a world, Edited passes changes on, and shape() packs the current fields
 * into a ShapeDesc.
 */
#include "platform/physics/collider.h"

#include "platform/content/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/host.h"
#include "platform/scene/scene_object.h"

namespace platform {

// Covers a collider deleted while still in a world.
Collider::~Collider() { Leave(); }

int Collider::layer() const { return object().layer(); }
const std::string& Collider::tag() const { return object().tag(); }

RigidBody* Collider::attachedBody() const { return object().Get<RigidBody>(); }

Vec3 Collider::lossyScale() const {
  Vec3 s = Vec3::One();
  // Multiplies per axis and ignores rotation: a local scale of (2, 1, 1) under a parent of (3, 3,
  // 1) gives (6, 3, 1).
  for (const SceneObject* o = &object(); o; o = o->parent()) s = Scale(s, o->localScale());
  return s;
}

void Collider::OnEnabled() {
  // Without a host the collider stays outside, and with world_ null both Edited and Leave do
  // nothing.
  if (!world_ && Host::Exists()) Host::Current().physics().AddCollider(*this);
}

void Collider::Edited() {
  if (world_) world_->ColliderEdited(*this);
}

void Collider::OnDisabled() { Leave(); }
void Collider::OnDestroyed() { Leave(); }

void Collider::Leave() {
  // This class never resets world_; PhysicsWorld, its friend, has to do so on removal, because
  // OnDisabled, OnDestroyed and the destructor may each get here for one collider.
  if (world_) world_->RemoveCollider(*this);
}

void Collider::Reflect(TypeBuilder<Collider>& t) { t.Field("isTrigger", &Collider::isTrigger); }

ShapeDesc BoxCollider::shape() const { return {.kind = ShapeKind::Box, .center = center, .size = size}; }

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
  t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

ShapeDesc SphereCollider::shape() const {
  return {.kind = ShapeKind::Sphere, .center = center, .radius = radius};
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
  t.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

ShapeDesc CapsuleCollider::shape() const {
  return {.kind = ShapeKind::Capsule,
          .center = center,
          .radius = radius,
          .height = height_,
          .direction = direction};
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace platform
