#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the shared library types (object pools).
void RegisterCommonTypes(platform::TypeRegistry& registry);

}  // namespace game
