#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the lane's blocks, racers, jump buttons and hazard volumes.
void RegisterLaneTypes(platform::TypeRegistry& registry);

}  // namespace game
