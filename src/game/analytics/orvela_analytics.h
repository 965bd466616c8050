#pragma once
// The game's link to the analytics service: starts the services once and forwards level starts and
// completions as progression events. Lives across scene loads.

#include <cstdint>
#include <string>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace Orvela::Analytics {

class OrvelaAnalytics : public platform::Behaviour {
 public:
  /// The text reported when the bridge is not placed at the root of its hierarchy.
  static constexpr const char* kPlacementError = "Add OrvelaAnalytics prefab to the root level.";

  /// The recorded bridge, or the first one found in the scene (recorded); may be nullptr.
  static OrvelaAnalytics* instance();

  void OnCreate() override;

  /// Sends a Start progression event for the level counter.
  void OnGameStart(int32_t levelNumber);
  /// Sends a Complete progression event for the level counter.
  void OnGameComplete(int32_t levelNumber);

  /// The level number as sent: decimal, zero-padded to at least five digits.
  static std::string FormatLevel(int32_t levelNumber);

  static void Reflect(platform::TypeBuilder<OrvelaAnalytics>& t);

 private:
  void Init();
  void InstantiateAnalyticsClient();

  static inline platform::Ref<OrvelaAnalytics> _instance;
};

}  // namespace Orvela::Analytics
