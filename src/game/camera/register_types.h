#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the camera behaviours.
void RegisterCameraTypes(platform::TypeRegistry& registry);

}  // namespace game
