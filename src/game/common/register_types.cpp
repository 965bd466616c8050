/*
 * Enters the object pool in the type registry under the name "ObjectPool".
 */
#include "common/register_types.h"

#include "common/object_pool.h"
#include "platform/content/type_registry.h"

namespace game {

void RegisterCommonTypes(platform::TypeRegistry& registry) { registry.Add<Orvela::ObjectPool>("ObjectPool"); }

}  // namespace game
