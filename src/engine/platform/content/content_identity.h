#pragma once
// Which content a run played: one hash of every content file under the assets directory (the JSON
// files the game can load: scenes, templates, levels, materials, themes, layers), their paths
// included. Pictures and sounds are left out, as they change nothing a run does.

#include <cstdint>
#include <filesystem>

namespace platform {

uint64_t ContentIdentity(const std::filesystem::path& assetsDir);

}  // namespace platform
