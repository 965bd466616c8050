#pragma once
// The devices of a run: a window, a renderer and a sound device, either real (SDL and OpenGL) or
// headless, together with the host parts that do not depend on the mode.

#include <filesystem>
#include <memory>

#include "app/options.h"
#include "platform/input/window.h"
#include "platform/scene/host.h"

namespace app {

struct Frontend {
  std::unique_ptr<platform::Window> window;
  platform::HostParts parts;
};

/// Headless parts with --headless, else a window with OpenGL drawing and SDL sound from the window
/// module (throws std::runtime_error when the module or a window cannot be opened).
Frontend MakeFrontend(const Options& o, const std::filesystem::path& saveDir, platform::SceneSource* scenes,
                      const std::filesystem::path& assetsDir);

}  // namespace app
