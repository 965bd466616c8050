/*
 * Registers the physics components by name and links the box, sphere and capsule shapes to
 * Collider as their base. Collider goes in first, so both ends of each link are already registered
 * when SetBase runs.
 */
#include "platform/physics/register_types.h"

#include "platform/content/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Add<Collider>("Collider");
  registry.Add<BoxCollider>("BoxCollider");
  registry.SetBase<BoxCollider, Collider>();
  registry.Add<SphereCollider>("SphereCollider");
  registry.SetBase<SphereCollider, Collider>();
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.SetBase<CapsuleCollider, Collider>();
  registry.Add<RigidBody>("RigidBody");
}

}  // namespace platform
