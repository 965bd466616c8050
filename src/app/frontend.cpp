#include "app/frontend.h"

#include "app/headless_parts.h"
#include "headless/headless_window.h"
#include "sdl_gl/gl_renderer.h"
#include "sdl_gl/sdl_window.h"
#ifdef __EMSCRIPTEN__
#include "web/web_audio_device.h"
#else
#include "sdl_gl/sdl_audio_device.h"
#endif

namespace app {

Frontend MakeFrontend(const Options& o, const std::filesystem::path& saveDir, platform::SceneSource* scenes,
                      const std::filesystem::path& assetsDir) {
  Frontend f;
  if (o.headless) {
    f.window = std::make_unique<backends::HeadlessWindow>(o.viewSize);
    f.parts = MakeHeadlessParts(saveDir, scenes, o.viewSize);
    return f;
  }
  auto window = std::make_unique<backends::SdlWindow>(o.viewSize);
  f.parts = MakeHeadlessParts(saveDir, scenes, window->ViewSize());
  f.parts.renderer = std::make_unique<backends::GlRenderer>(*window, assetsDir);
#ifdef __EMSCRIPTEN__
  f.parts.audio = std::make_unique<backends::WebAudioDevice>(assetsDir);
#else
  f.parts.audio = std::make_unique<backends::SdlAudioDevice>(assetsDir);
#endif
  f.window = std::move(window);
  return f;
}

}  // namespace app
