#include "sdl_gl/png_codec.h"

// stb's own code, private to this file and built without warnings (see CMakeLists.txt).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS backends::kMaxPngSide
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <climits>

namespace backends {

PngImage DecodePng(std::string_view bytes) {
  PngImage image;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    image.error = "too large";
    return image;
  }
  int w = 0, h = 0, n = 0;
  stbi_uc* rgba = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!rgba) {
    const char* why = stbi_failure_reason();
    image.error = why && *why ? why : "cannot decode";  // some of stb's failures give no reason
    return image;
  }
  image.width = w;
  image.height = h;
  image.rgba.assign(rgba, rgba + static_cast<size_t>(w) * h * 4);
  stbi_image_free(rgba);
  return image;
}

bool WritePngBottomUp(const std::filesystem::path& file, int width, int height, const uint8_t* rgba) {
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace backends
