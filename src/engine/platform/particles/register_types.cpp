/*
 * Binds the ParticleSystem class to its string name in the registry it is given.
 */
#include "platform/particles/register_types.h"

#include "platform/content/type_registry.h"
#include "platform/particles/particle_system.h"

namespace platform {

void RegisterParticleTypes(TypeRegistry& registry) { registry.Add<ParticleSystem>("ParticleSystem"); }

}  // namespace platform
