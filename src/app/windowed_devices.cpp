/*
 * Builds the window first, since the renderer is constructed from it, then the sound device, and
 * hands all three to the caller as owning pointers.
 */
#include "app/windowed_devices.h"

#include "sdl_gl/gl_renderer.h"
#include "sdl_gl/sdl_audio_device.h"
#include "sdl_gl/sdl_window.h"

namespace app {

WindowedDevices OpenWindowedDevices(platform::Vec2 viewSize, const std::filesystem::path& assetsDir) {
  WindowedDevices d;
  auto window = std::make_unique<backends::SdlWindow>(viewSize);
  d.renderer = std::make_unique<backends::GlRenderer>(*window, assetsDir);
  d.audio = std::make_unique<backends::SdlAudioDevice>(assetsDir);
  // Only ownership moves here; the window object keeps its address, so the renderer built from it
  // is unaffected.
  d.window = std::move(window);
  return d;
}

}  // namespace app
