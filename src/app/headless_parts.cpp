/*
 * Assembles a complete set of host parts that needs no display or sound hardware. The settings
 * store and the analytics file share saveDir, so runs that must not see each other's data need
 * separate directories.
 */
#include "app/headless_parts.h"

#include "bullet/bullet_physics.h"
#include "headless/headless_backends.h"
#include "platform/audio/audio_device.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"

namespace app {

platform::HostParts MakeHeadlessParts(const std::filesystem::path& saveDir, platform::SceneSource* scenes,
                                      platform::Vec2 viewSize) {
  platform::HostParts parts;
  parts.physics = backends::MakeBulletPhysics();
  parts.renderer = backends::MakeHeadlessRenderer();
  parts.audio = backends::MakeHeadlessAudioDevice();
  parts.store = std::make_unique<platform::SettingsStore>(saveDir);
  parts.analytics = std::make_unique<platform::AnalyticsClient>(saveDir / "analytics.jsonl");
  // Passed on as a plain pointer: the caller keeps ownership.
  parts.sceneSource = scenes;
  parts.viewSize = viewSize;
  return parts;
}

}  // namespace app
