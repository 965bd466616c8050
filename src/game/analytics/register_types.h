#pragma once

namespace platform {
class TypeRegistry;
}

namespace game {

/// Registers OrvelaAnalytics and AppController.
void RegisterAnalyticsTypes(platform::TypeRegistry& registry);

}  // namespace game
