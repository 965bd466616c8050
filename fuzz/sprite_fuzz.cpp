// The sprite decoder on fuzzed bytes: PNG or not, it decodes or refuses, never past its size cap.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdl_gl/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  backends::PngImage image = backends::DecodePng(std::string_view(reinterpret_cast<const char*>(data), size));
  if (image.error.empty()) {
    if (image.width < 1 || image.height < 1 || image.width > backends::kMaxPngSide ||
        image.height > backends::kMaxPngSide)
      std::abort();
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) std::abort();
  }
  return 0;
}
