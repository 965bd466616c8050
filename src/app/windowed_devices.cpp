#include "app/windowed_devices.h"

#include "sdl_gl/gl_renderer.h"
#include "sdl_gl/sdl_window.h"
#ifdef __EMSCRIPTEN__
#include "web/web_audio_device.h"
#else
#include "sdl_gl/sdl_audio_device.h"
#endif

namespace app {

WindowedDevices OpenWindowedDevices(platform::Vec2 viewSize, const std::filesystem::path& assetsDir) {
  WindowedDevices d;
  auto window = std::make_unique<backends::SdlWindow>(viewSize);
  d.renderer = std::make_unique<backends::GlRenderer>(*window, assetsDir);
#ifdef __EMSCRIPTEN__
  d.audio = std::make_unique<backends::WebAudioDevice>(assetsDir);
#else
  d.audio = std::make_unique<backends::SdlAudioDevice>(assetsDir);
#endif
  d.window = std::move(window);
  return d;
}

}  // namespace app
