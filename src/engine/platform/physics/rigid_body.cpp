/*
 * Connects a body component to the physics world, which holds its motion while it is joined.
 * Velocity calls go to the world when there is one and otherwise to pending fields that the world
 * can start the body with. Enabling joins the current host's world; disabling, destroying or
 * destructing leaves it.
 */
#include "platform/physics/rigid_body.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"

namespace platform {

// Copies start outside any world, with the original's settings.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass(other.mass),
      isKinematic(other.isKinematic),
      useGravity(other.useGravity),
      constraints(other.constraints),
      friction(other.friction) {}

RigidBody::~RigidBody() { Leave(); }

Vec3 RigidBody::velocity() const { return world_ ? world_->Velocity(*this) : pendingVelocity_; }

void RigidBody::SetVelocity(Vec3 v) {
  if (world_)
    world_->SetVelocity(*this, v);
  else
    pendingVelocity_ = v;
}

Vec3 RigidBody::angularVelocity() const {
  return world_ ? world_->AngularVelocity(*this) : pendingAngularVelocity_;
}

void RigidBody::SetAngularVelocity(Vec3 w) {
  if (world_)
    world_->SetAngularVelocity(*this, w);
  else
    pendingAngularVelocity_ = w;
}

// Unlike a velocity, a force has no pending store: one applied before the body joins is lost.
void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (world_) world_->ApplyForce(*this, force, mode);
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
  if (world_) world_->ApplyTorque(*this, torque, mode);
}

void RigidBody::OnEnabled() {
  // The world_ test stops a second join, and without a host the body just stays outside any world.
  if (!world_ && Host::Exists()) Host::Current().physics().AddBody(*this);
}

void RigidBody::OnDisabled() { Leave(); }
void RigidBody::OnDestroyed() { Leave(); }

void RigidBody::Leave() {
  // Several paths end here, so a body that is in no world must pass through harmlessly.
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::Reflect(TypeBuilder<RigidBody>& t) {
  t.Field("mass", &RigidBody::mass)
      .Field("isKinematic", &RigidBody::isKinematic)
      .Field("useGravity", &RigidBody::useGravity)
      .Field("constraints", &RigidBody::constraints)
      .Field("friction", &RigidBody::friction)
      .Method("SetKinematic", &RigidBody::SetKinematic);
}

}  // namespace platform
