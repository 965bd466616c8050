#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the pointer input behaviours.
void RegisterInputTypes(platform::TypeRegistry& registry);

}  // namespace game
