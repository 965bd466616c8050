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
#include <cstdint>

namespace backends {
namespace {

uint32_t BigEndian32(std::string_view b, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
  return v;
}

// The chunk list walked before stb sees the bytes: stb copies an empty first IDAT chunk through a null
// pointer, so that is refused here, with chunks that run past the end. Returns what is wrong, or "".
std::string CheckChunks(std::string_view b) {
  if (!b.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) return "not a PNG file";
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t length = BigEndian32(b, at);
    const std::string_view type = b.substr(at + 4, 4);
    if (length > b.size() - at - 12) return "a chunk runs past the end of the file";
    if (type == "IDAT" && length == 0) return "an empty image data chunk";
    if (type == "IEND") return "";
    at += 12 + size_t{length};
  }
  return "no end chunk";
}

}  // namespace

PngImage DecodePng(std::string_view bytes) {
  PngImage image;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    image.error = "too large";
    return image;
  }
  image.error = CheckChunks(bytes);
  if (!image.error.empty()) return image;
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
