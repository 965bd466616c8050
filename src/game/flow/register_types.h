#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers GameController, LevelGenerator, LevelData and ColorSet.
void RegisterFlowTypes(platform::TypeRegistry& registry);

}  // namespace game
