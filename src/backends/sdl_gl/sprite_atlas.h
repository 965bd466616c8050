#pragma once
// Every PNG under assets/sprites/ (regular files under a size limit, decoded from memory) packed into one
// RGBA atlas when the renderer starts, so all widgets draw from one texture. A sprite is found by its file name without the extension.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdl_gl/quad_batch.h"

namespace backends {

class SpriteAtlas {
 public:
  static constexpr int kSize = 1024;
  /// A sprite file larger than this is left out.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  /// Loads the sprites of this folder; a missing folder gives an atlas with only the white texel.
  explicit SpriteAtlas(const std::filesystem::path& folder);

  /// The sprite's place in the atlas, or nullptr for an unknown name.
  const UvRect* Find(std::string_view name) const;
  /// A texel of plain white, for untextured quads that share the atlas.
  UvRect white() const { return white_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  size_t size() const { return sprites_.size(); }

 private:
  bool Place(const std::string& name, const uint8_t* rgba, int w, int h);

  std::vector<uint8_t> pixels_;
  std::vector<std::pair<std::string, UvRect>> sprites_;  // sorted by name
  UvRect white_;
  int penX_ = 4, penY_ = 0, rowHeight_ = 4;
};

}  // namespace backends
