/*
 * Packs a folder's PNG files into one square RGBA image and records a UV rectangle for each under
 * its file stem. The constructor paints a white block, then reads, decodes and places the files,
 * warning about and skipping those that fail. Place fills rows from left to right, with penX_,
 * penY_ and rowHeight_ marking where the next sprite goes.
 */
#include "sdl_gl/sprite_atlas.h"

#include <algorithm>

#include "platform/content/bounded_read.h"
#include "platform/core/log.h"
#include "sdl_gl/png_codec.h"

namespace backends {

SpriteAtlas::SpriteAtlas(const std::filesystem::path& folder) {
  pixels_.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  // Sixteen bytes make one row of four texels: i = 20 lands in row 1, byte 4.
  for (int i = 0; i < 4 * 4 * 4; ++i) pixels_[(i / 16) * kSize * 4 + i % 16] = 255;  // 4x4 white corner
  const float s = 1.0f / kSize;
  // Stays one texel inside the white block, so filtering reads nothing but white.
  white_ = {{1 * s, 1 * s}, {3 * s, 3 * s}};
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps the packing the same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    platform::BoundedRead read = platform::ReadAssetFile(file, kMaxFileBytes);
    std::string error = platform::AssetReadProblem(read.status, kMaxFileBytes);
    PngImage image;
    if (error.empty()) {
      image = DecodePng(read.text);
      error = image.error;
    }
    if (!error.empty()) {
      platform::Warning("sprite " + file.string() + ": " + error);
      continue;
    }
    if (!Place(file.stem().string(), image.rgba.data(), image.width, image.height))
      platform::Warning("sprite atlas full; " + file.string() + " left out");
  }
  // Find needs order by stem, which can differ from path order: "a-b.png" sorts before "a.png",
  // but "a" before "a-b".
  std::sort(sprites_.begin(), sprites_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

bool SpriteAtlas::Place(const std::string& name, const uint8_t* rgba, int w, int h) {
  if (penX_ + w + 2 > kSize) {
    penX_ = 0;
    penY_ += rowHeight_ + 2;
    rowHeight_ = 0;
  }
  // A refused sprite does not end the loading, as a later, smaller one may still fit.
  if (w + 2 > kSize || penY_ + h + 2 > kSize) return false;
  for (int y = 0; y < h; ++y)
    std::copy_n(rgba + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4,
                pixels_.begin() + (static_cast<size_t>(penY_ + y) * kSize + penX_) * 4);
  // The rectangle's min v is the sprite's last stored row and max v its first. A 32x32 sprite at
  // pen (8, 0) spans u 8.5 to 39.5 and v 31.5 to 0.5, in texels.
  const float s = 1.0f / kSize;
  // Half a texel in from the edges keeps neighbours from bleeding in under filtering.
  sprites_.push_back(
      {name, {{(penX_ + 0.5f) * s, (penY_ + h - 0.5f) * s}, {(penX_ + w - 0.5f) * s, (penY_ + 0.5f) * s}}});
  penX_ += w + 2;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

const UvRect* SpriteAtlas::Find(std::string_view name) const {
  auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                             [](const auto& entry, std::string_view n) { return entry.first < n; });
  return it != sprites_.end() && it->first == name ? &it->second : nullptr;
}

}  // namespace backends
