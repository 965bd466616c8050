#include "bench_host.h"

#include <unistd.h>

#include <fstream>

#include "app/headless_parts.h"
#include "app/register_all.h"
#include "app/screen_point.h"
#include "platform/core/random.h"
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
  host_ = std::make_unique<platform::Host>(app::MakeHeadlessParts(saveDir_, &content_));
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
