// The window module's entry point: the executable finds it with dlsym (app/frontend.cpp).
#include "app/windowed_devices.h"

extern "C" __attribute__((visibility("default"))) void hoprace_open_windowed_devices(
    platform::Vec2 viewSize, const std::filesystem::path& assetsDir, app::WindowedDevices& out) {
  out = app::OpenWindowedDevices(viewSize, assetsDir);
}
