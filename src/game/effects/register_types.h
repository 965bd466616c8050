#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the effect and sound behaviours.
void RegisterEffectsTypes(platform::TypeRegistry& registry);

}  // namespace game
