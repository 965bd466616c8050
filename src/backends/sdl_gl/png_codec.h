#pragma once
// PNG in and out, through stb built here with its PNG decoder alone and a cap on the image's sides: a
// small hostile file can neither reach another decoder nor ask for gigabytes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace backends {

/// Sides beyond this are refused before any pixel is allocated; the sprite atlas is no larger.
inline constexpr int kMaxPngSide = 1024;

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width x height x 4, the top row first
  std::string error;          // why nothing was decoded; empty on success
};

/// Decodes PNG bytes held in memory to RGBA8.
PngImage DecodePng(std::string_view bytes);

/// Writes RGBA8 rows (the bottom row first, as GL reads them) to a PNG file.
bool WritePngBottomUp(const std::filesystem::path& file, int width, int height, const uint8_t* rgba);

}  // namespace backends
