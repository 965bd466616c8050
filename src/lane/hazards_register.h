#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the jump buttons, the player's button input and the hazard volumes.
void RegisterLaneHazardTypes(platform::TypeRegistry& registry);

}  // namespace game
