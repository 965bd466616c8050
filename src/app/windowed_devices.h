#pragma once
// The devices of a windowed run: an SDL window, OpenGL drawing and SDL sound. They live in the window
// module (hoprace_window.so), which the game opens only when a window is asked for, so that a headless
// run never loads SDL, OpenGL, FreeType or fontconfig; the window benchmark links them directly.

#include <filesystem>
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/core/math.h"
#include "platform/input/window.h"
#include "platform/render/renderer.h"

namespace app {

struct WindowedDevices {
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::Renderer> renderer;
  std::unique_ptr<platform::AudioDevice> audio;
};

/// Opens a window of this size in points (throws backends::WindowUnavailable when none can be opened).
WindowedDevices OpenWindowedDevices(platform::Vec2 viewSize, const std::filesystem::path& assetsDir);

/// The module's entry point, looked up by this name.
inline constexpr const char* kOpenWindowedDevicesSymbol = "hoprace_open_windowed_devices";
using OpenWindowedDevicesFn = void (*)(platform::Vec2 viewSize, const std::filesystem::path& assetsDir,
                                       WindowedDevices& out);

}  // namespace app
