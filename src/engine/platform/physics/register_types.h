#pragma once

namespace platform {
class TypeRegistry;
/// Registers the collider and body components.
void RegisterPhysicsTypes(TypeRegistry& registry);
}  // namespace platform
