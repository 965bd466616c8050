#pragma once
// The parts of a host without a window: Bullet physics, no drawing, recorded sound, the settings store
// and analytics queue in a save directory. The executable, the tests and the benchmarks all use it.

#include <filesystem>

#include "platform/scene/host.h"

namespace app {

platform::HostParts MakeHeadlessParts(const std::filesystem::path& saveDir, platform::SceneSource* scenes,
                                      platform::Vec2 viewSize = {720, 1280});

}  // namespace app
