#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the wall-runner behaviours.
void RegisterWallrunnerTypes(platform::TypeRegistry& registry);

}  // namespace game
