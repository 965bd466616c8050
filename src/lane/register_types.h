#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the lane's blocks and racers (the hazards have RegisterLaneHazardTypes).
void RegisterLaneTypes(platform::TypeRegistry& registry);

}  // namespace game
