#pragma once
// A headless host on the shipped content, as `hoprace --headless` runs it.

#include <filesystem>
#include <memory>

#include "platform/content/content.h"
#include "platform/scene/host.h"

namespace bench {

class BenchHost {
 public:
  /// A host on the shipped assets with a fresh save directory holding these settings.
  explicit BenchHost(const char* settingsJson = "{}");
  /// The same on another content root.
  BenchHost(const std::filesystem::path& assets, const char* settingsJson);
  ~BenchHost();
  platform::Host& host() { return *host_; }
  /// One frame of 1/60 s with the pointer as given.
  void Frame(bool press = false, platform::Vec2 at = {});
  /// The screen point of a named object (a world object through the main camera).
  platform::Vec2 ScreenPointOf(const char* name);

 private:
  std::filesystem::path saveDir_;
  platform::Content content_;
  std::unique_ptr<platform::Host> host_;
};

/// A copy of the shipped assets whose first level is a lane of `blocks` plain blocks, the finish on the
/// last; made once per size in a temporary directory that lives as long as the process.
const std::filesystem::path& LaneAssets(int blocks);

}  // namespace bench
