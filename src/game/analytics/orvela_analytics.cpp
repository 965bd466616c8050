/*
 * Starts the analytics and social services when the component is created on a root object, and
 * turns level starts and completions into progression events with the application version and the
 * padded level number. Init is reached only from OnCreate, so level events are meant to come after
 * it.
 */
#include "analytics/orvela_analytics.h"

#include <cstdio>

#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/scene/host.h"
#include "platform/services/analytics_client.h"
#include "platform/services/application.h"
#include "platform/services/social_sdk.h"

namespace Orvela::Analytics {

OrvelaAnalytics* OrvelaAnalytics::instance() {
  if (OrvelaAnalytics* found = _instance.get()) return found;
  if (!platform::Host::Exists()) return nullptr;
  // The search result is recorded even when it is null; the next call then searches again.
  _instance = platform::Host::Current().scene().FindFirst<OrvelaAnalytics>();
  return _instance.get();
}

// A misplaced bridge is reported and left idle; the program goes on.
void OrvelaAnalytics::OnCreate() {
  if (object().parent() != nullptr) {
    platform::Error(kPlacementError);
    return;
  }
  _instance = this;
  object().scene()->KeepAlive(object());
  Init();
}

void OrvelaAnalytics::Init() {
  InstantiateAnalyticsClient();
  host().social().Initialize();
}

void OrvelaAnalytics::InstantiateAnalyticsClient() {
  object().scene()->CreateObject("AnalyticsClient", &object());
  host().analytics().Initialize();
}

std::string OrvelaAnalytics::FormatLevel(int32_t levelNumber) {
  // The sign stands before five digits, as "00000" formats -3 ("-00003").
  const long long value = levelNumber;
  // Widening to long long first lets the lowest int32_t be negated without overflow. Its text,
  // -2147483648, takes 11 characters and the terminator, which fits in 16.
  char text[16];
  std::snprintf(text, sizeof text, value < 0 ? "-%05lld" : "%05lld", value < 0 ? -value : value);
  return text;
}

void OrvelaAnalytics::OnGameStart(int32_t levelNumber) {
  host().analytics().SendProgression(platform::ProgressionStatus::Start, platform::Application::Version(),
                                     FormatLevel(levelNumber));
}

void OrvelaAnalytics::OnGameComplete(int32_t levelNumber) {
  host().analytics().SendProgression(platform::ProgressionStatus::Complete, platform::Application::Version(),
                                     FormatLevel(levelNumber));
}

void OrvelaAnalytics::Reflect(platform::TypeBuilder<OrvelaAnalytics>&) {}

}  // namespace Orvela::Analytics
