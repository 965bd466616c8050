#pragma once

namespace platform {
class TypeRegistry;
/// Registers the particle types (ParticleSystem).
void RegisterParticleTypes(TypeRegistry& registry);
}  // namespace platform
