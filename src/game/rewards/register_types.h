#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers the bonus, coin and collectible behaviours.
void RegisterRewardsTypes(platform::TypeRegistry& registry);

}  // namespace game
