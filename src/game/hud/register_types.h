#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the HUD and panel behaviours.
void RegisterHudTypes(platform::TypeRegistry& registry);

}  // namespace game
