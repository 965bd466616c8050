/*
 * Translates a C++ type into its registered name, or an empty string if unregistered.
 */
#include "common/singleton_behaviour.h"

#include "platform/content/type_registry.h"

namespace Orvela {

std::string RegisteredTypeName(std::type_index type) {
  const platform::TypeInfo* info = platform::TypeRegistry::Get().Find(type);
  return info ? info->name : std::string();
}

}  // namespace Orvela
