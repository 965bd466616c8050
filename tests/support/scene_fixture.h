#pragma once
// A host with Bullet physics and headless drawing and sound, a fresh save directory, and helpers to
// run frames and press the pointer. Game tests build small scenes in code on top of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/host.h"

namespace testing_support {

class SceneFixture : public ::testing::Test {
 protected:
  SceneFixture();
  ~SceneFixture() override;

  platform::Host& host() { return *host_; }
  platform::Scene& scene() { return host_->scene(); }
  platform::SceneObject& Make(std::string name, platform::SceneObject* parent = nullptr) {
    return scene().CreateObject(std::move(name), parent);
  }
  /// Runs frames of 1/60 s, applying queued presses and releases at the start of the first.
  void RunFrames(int n);
  /// Runs as many frames as cover s seconds.
  void RunSeconds(float s);
  /// The primary pointer goes down (or up) at p in the next frame.
  void Press(platform::Vec2 p);
  void Release(platform::Vec2 p);
  /// Ends this host and starts a new one on the same save directory, as a new run of the game would.
  void RestartHost();
  const std::filesystem::path& saveDir() const { return saveDir_; }
  /// Loads scenes by name from this source (set before loading).
  void SetSceneSource(platform::SceneSource* source);
  /// Warning and error lines written since the fixture started.
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  void MakeHost();
  struct PendingPointer {
    bool down;
    platform::Vec2 at;
  };
  std::filesystem::path saveDir_;
  std::unique_ptr<platform::Host> host_;
  platform::SceneSource* source_ = nullptr;
  std::vector<PendingPointer> pending_;
  std::vector<std::string> warnings_;
};

}  // namespace testing_support
