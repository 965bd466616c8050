/*
 * Builds the window and the host parts for a run. With --headless both come from the headless
 * backends; otherwise a shared module is loaded at run time and fills a WindowedDevices, whose
 * renderer and audio replace the headless ones. Physics, store and analytics are thus the same in
 * both modes.
 */
#include "app/frontend.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "app/headless_parts.h"
#include "app/windowed_devices.h"
#include "headless/headless_window.h"

namespace app {

namespace {

// Only beside the executable (a build tree) or in its installed lib/hoprace: never a path from the
// environment or the working directory.
OpenWindowedDevicesFn LoadWindowModule() {
  std::error_code ec;
  // On failure canonical gives an empty path and sets ec, so bin means nothing until the check
  // below has passed.
  const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
  if (ec) throw std::runtime_error("no window: cannot find the executable's directory: " + ec.message());
  std::string tried;
  for (const std::filesystem::path& p :
       {bin / "hoprace_window.so", bin.parent_path() / "lib/hoprace/hoprace_window.so"}) {
    // A missing file moves the search on, but one that exists and fails to load ends it with an
    // error.
    if (!std::filesystem::exists(p, ec)) continue;
    // RTLD_NOW resolves the module's symbols here, so a missing function is reported by dlerror
    // instead of ending the run later.
    void* module = dlopen(p.c_str(), RTLD_NOW | RTLD_LOCAL);  // kept open for the process
    if (!module) throw std::runtime_error(std::string("no window: ") + dlerror());
    if (void* open = dlsym(module, kOpenWindowedDevicesSymbol))
      return reinterpret_cast<OpenWindowedDevicesFn>(open);
    throw std::runtime_error("no window: " + p.string() + " has no " + kOpenWindowedDevicesSymbol);
  }
  throw std::runtime_error("no window: the window module hoprace_window.so is neither in " + bin.string() +
                           " nor in " + (bin.parent_path() / "lib/hoprace").string());
}

}  // namespace

Frontend MakeFrontend(const Options& o, const std::filesystem::path& saveDir, platform::SceneSource* scenes,
                      const std::filesystem::path& assetsDir) {
  Frontend f;
  if (o.headless) {
    f.window = std::make_unique<backends::HeadlessWindow>(o.viewSize);
    f.parts = MakeHeadlessParts(saveDir, scenes, o.viewSize);
    return f;
  }
  WindowedDevices d;
  LoadWindowModule()(o.viewSize, assetsDir, d);
  // The size comes from the opened window, not from the option.
  f.parts = MakeHeadlessParts(saveDir, scenes, d.window->ViewSize());
  f.parts.renderer = std::move(d.renderer);
  f.parts.audio = std::move(d.audio);
  f.window = std::move(d.window);
  return f;
}

}  // namespace app
