#pragma once
// Where a named object is on screen, for scripted taps: a widget's rectangle centre, or a world
// object's position through the main camera.

#include <optional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/host.h"

namespace app {

std::optional<platform::Vec2> ScreenPointOf(platform::Host& host, std::string_view nameOrPath);

}  // namespace app
