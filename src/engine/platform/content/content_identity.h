#pragma once
// Which content a run played: one hash of every content file under the assets directory (the JSON
// files the game can load: scenes, templates, levels, materials, themes, layers), their paths
// included. Pictures and sounds are left out, as they change nothing a run does.

#include <cstdint>
#include <filesystem>
#include <future>

namespace platform {

uint64_t ContentIdentity(const std::filesystem::path& assetsDir);

/// The same, worked out on a worker thread so that start-up does not wait for it; get() waits. Without
/// threads it is worked out at once.
std::shared_future<uint64_t> ContentIdentityLater(const std::filesystem::path& assetsDir);

}  // namespace platform
