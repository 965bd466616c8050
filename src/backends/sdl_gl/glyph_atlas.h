#pragma once
// A TrueType font (DejaVu Sans Bold, found through fontconfig, else at Debian's path) rasterised by
// FreeType into one single-channel atlas at a fixed size; text of any size scales those glyphs. ASCII
// and the marks the game shows are rasterised up front; any other character the first time it is
// asked for, after which the atlas is marked dirty for upload.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "sdl_gl/quad_batch.h"

namespace backends {

struct Glyph {
  UvRect uv;
  float width = 0, height = 0;  // pixels at the raster size
  float left = 0, top = 0;      // bearing: from the pen to the bitmap's left edge and top edge
  float advance = 0;            // pen movement
  bool present = false;
};

class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kRasterPixels = 56;

  /// Opens the font; throws std::runtime_error when none can be found or read.
  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// The glyph of a code point (rasterised on first use); a missing one has present == false.
  const Glyph& Get(uint32_t codePoint);
  /// Distance from the baseline to the top and bottom of a line, at the raster size.
  float ascender() const { return ascender_; }
  float descender() const { return descender_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  /// True after new glyphs were added; the renderer uploads and clears it.
  bool dirty() const { return dirty_; }
  void ClearDirty() { dirty_ = false; }
  const std::filesystem::path& fontFile() const { return fontFile_; }

 private:
  struct FreeType;
  Glyph Rasterise(uint32_t codePoint);

  std::unique_ptr<FreeType> ft_;
  std::filesystem::path fontFile_;
  std::vector<uint8_t> pixels_;
  std::array<Glyph, 128> ascii_{};
  std::unordered_map<uint32_t, Glyph> others_;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  float ascender_ = 0, descender_ = 0;
  bool dirty_ = true;
};

/// Reads the next UTF-8 code point at text[i] and moves i past it; a bad byte reads as U+FFFD.
uint32_t NextCodePoint(const char* text, size_t size, size_t& i);

}  // namespace backends
