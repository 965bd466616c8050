/*
 * Makes the analytics bridge and the start-up behaviour known to the type registry under their
 * class names, without namespaces.
 */
#include "analytics/register_types.h"

#include "analytics/app_controller.h"
#include "analytics/orvela_analytics.h"
#include "platform/content/type_registry.h"

namespace game {

void RegisterAnalyticsTypes(platform::TypeRegistry& registry) {
  registry.Add<Orvela::Analytics::OrvelaAnalytics>("OrvelaAnalytics");
  registry.Add<AppController>("AppController");
}

}  // namespace game
