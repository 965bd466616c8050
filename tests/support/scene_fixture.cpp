/*
 * Sets up a headless host for each game test and drives it frame by frame. Press and Release only
 * queue events; RunFrames hands the queue to the host's pointer before its first frame and empties
 * it. The save directory and scene source belong to the fixture, so they outlive a host that
 * RestartHost replaces.
 */
#include "scene_fixture.h"

#include <unistd.h>

#include <atomic>
#include <cmath>

#include "app/headless_parts.h"
#include "app/register_all.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace testing_support {

SceneFixture::SceneFixture() {
  app::RegisterAllTypes();
  static std::atomic<int> counter{0};
  saveDir_ = std::filesystem::temp_directory_path() /
             ("hoprace-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(saveDir_);
  // A fixed seed, so that random draws repeat from run to run.
  platform::Rng().Seed(12345);
  platform::SetWarningListener([this](std::string_view w) { warnings_.emplace_back(w); });
  MakeHost();
}

SceneFixture::~SceneFixture() {
  // The host goes first, while the listener still catches its warnings and before its save
  // directory is removed.
  host_.reset();
  platform::SetWarningListener(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(saveDir_, ec);
}

void SceneFixture::MakeHost() {
  host_ = std::make_unique<platform::Host>(app::MakeHeadlessParts(saveDir_, source_));
}

void SceneFixture::RestartHost() {
  // Ends the old host before building the new one, so the two do not share the save directory.
  host_.reset();
  MakeHost();
}

void SceneFixture::SetSceneSource(platform::SceneSource* source) {
  source_ = source;
  scene().set_source(source);
}

void SceneFixture::Press(platform::Vec2 p) { pending_.push_back({true, p}); }
void SceneFixture::Release(platform::Vec2 p) { pending_.push_back({false, p}); }

void SceneFixture::RunFrames(int n) {
  for (int i = 0; i < n; ++i) {
    platform::PointerState& ptr = host_->pointer();
    ptr.BeginFrame();
    // A press and a release queued together set both down and up in one frame; the last one
    // decides position and held.
    for (const PendingPointer& p : pending_) {
      ptr.position = p.at;
      (p.down ? ptr.down : ptr.up) = true;
      ptr.held = p.down;
    }
    pending_.clear();
    host_->RunFrame(1.0f / 60.0f);
  }
}

// The small subtraction stops float rounding from adding a frame: 0.5 s gives 29.9999, rounded up
// to 30.
void SceneFixture::RunSeconds(float s) { RunFrames(static_cast<int>(std::ceil(s * 60.0f - 1e-4f))); }

}  // namespace testing_support
