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

}  // namespace bench
