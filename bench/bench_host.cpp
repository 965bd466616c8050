#include "bench_host.h"

#include <unistd.h>

#include <fstream>

#include "app/register_all.h"
#include "app/screen_point.h"
#include "backends/bullet/bullet_physics.h"
#include "backends/headless/headless_backends.h"
#include "platform/audio/audio_device.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/services/analytics_client.h"
#include "platform/store/settings_store.h"

namespace bench {

BenchHost::BenchHost(const char* settingsJson)
    : saveDir_(std::filesystem::temp_directory_path() / ("hoprace-bench-" + std::to_string(getpid()))),
      content_(HOPRACE_SOURCE_ASSETS) {
  app::RegisterAllTypes();
  platform::Rng().Seed(99);
  std::filesystem::remove_all(saveDir_);
  std::filesystem::create_directories(saveDir_);
  std::ofstream(saveDir_ / "settings.json") << settingsJson;
  platform::HostParts parts;
  parts.physics = backends::MakeBulletPhysics();
  parts.renderer = backends::MakeHeadlessRenderer();
  parts.audio = backends::MakeHeadlessAudioDevice();
  parts.store = std::make_unique<platform::SettingsStore>(saveDir_);
  parts.analytics = std::make_unique<platform::AnalyticsClient>(saveDir_ / "analytics.jsonl");
  parts.sceneSource = &content_;
  host_ = std::make_unique<platform::Host>(std::move(parts));
}

BenchHost::~BenchHost() {
  host_.reset();
  std::error_code ec;
  std::filesystem::remove_all(saveDir_, ec);
}

void BenchHost::Frame(bool press, platform::Vec2 at) {
  platform::PointerState& p = host_->pointer();
  p.BeginFrame();
  if (press) {
    p.down = p.held = true;
    p.position = at;
  }
  host_->RunFrame(1.0f / 60.0f);
}

platform::Vec2 BenchHost::ScreenPointOf(const char* name) {
  return app::ScreenPointOf(*host_, name).value_or(platform::Vec2{});
}

}  // namespace bench
