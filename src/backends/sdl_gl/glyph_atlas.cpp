/*
 * Finds and opens a font, packs its glyphs left to right in rows of one bitmap, and decodes UTF-8
 * into the code points that Get looks up. Get serves ASCII from an array and the rest from a map,
 * calling Rasterise for a character not yet there. Rasterise shares the pen position and the
 * bitmap across calls, and sets the dirty flag when it adds a glyph.
 */
#include "sdl_gl/glyph_atlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <stdexcept>
#include <string>

namespace backends {
namespace {

constexpr const char* kFontPattern = "DejaVu Sans:bold";
constexpr const char* kDebianFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Marks the game shows besides ASCII: the minus sign of "−1", the multiplication sign, an up arrow.
constexpr uint32_t kPreloaded[] = {0x2212, 0x00D7, 0x2191};

// The file name belongs to the matched pattern, so it is copied into the path before that pattern
// is destroyed. An unavailable configuration leaves the path empty and leads to the fixed one.
std::filesystem::path FindFont() {
  std::filesystem::path found;
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        found = reinterpret_cast<char*>(file);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
  }
  // fontconfig may hand back any font for the pattern; only DejaVu is known to have our marks.
  if (found.empty() || found.filename().string().find("DejaVu") == std::string::npos) found = kDebianFont;
  return found;
}

}  // namespace

struct GlyphAtlas::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~FreeType() {
    // The face goes first, because closing the library also releases its faces.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

GlyphAtlas::GlyphAtlas() : ft_(std::make_unique<FreeType>()), fontFile_(FindFont()) {
  if (FT_Init_FreeType(&ft_->library) != 0) throw std::runtime_error("cannot start FreeType");
  if (FT_New_Face(ft_->library, fontFile_.c_str(), 0, &ft_->face) != 0)
    throw std::runtime_error("cannot read the font " + fontFile_.string() + " (install fonts-dejavu-core)");
  FT_Set_Pixel_Sizes(ft_->face, 0, kRasterPixels);
  // FreeType gives these in 64ths of a pixel, with the descender negative below the baseline; the
  // sign is turned to make it a distance.
  ascender_ = static_cast<float>(ft_->face->size->metrics.ascender) / 64.0f;
  descender_ = static_cast<float>(-ft_->face->size->metrics.descender) / 64.0f;
  pixels_.assign(static_cast<size_t>(kSize) * kSize, 0);
  // A solid texel at the corner lets plain quads sample the atlas too.
  pixels_[0] = 255;
  for (uint32_t c = 32; c < 127; ++c) ascii_[c] = Rasterise(c);
  for (uint32_t c : kPreloaded) others_.emplace(c, Rasterise(c));
}

GlyphAtlas::~GlyphAtlas() = default;

// Absent glyphs are stored too, so a character that failed once is not tried again. References
// stay valid as the map grows.
const Glyph& GlyphAtlas::Get(uint32_t codePoint) {
  if (codePoint < ascii_.size()) return ascii_[codePoint];
  auto it = others_.find(codePoint);
  if (it == others_.end()) it = others_.emplace(codePoint, Rasterise(codePoint)).first;
  return it->second;
}

Glyph GlyphAtlas::Rasterise(uint32_t codePoint) {
  Glyph g;
  FT_UInt index = FT_Get_Char_Index(ft_->face, codePoint);
  if (index == 0 || FT_Load_Glyph(ft_->face, index, FT_LOAD_RENDER) != 0) return g;
  FT_GlyphSlot slot = ft_->face->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  // Starts a new row when the glyph and its two-pixel gap do not fit: at penX_ 983 a width of 40
  // gives 1025, past 1024.
  if (penX_ + w + 2 > kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 2;
    rowHeight_ = 0;
  }
  if (penY_ + h + 2 > kSize) return g;  // the atlas is full: the character is not drawn
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels_[static_cast<size_t>(penY_ + y) * kSize + penX_ + x] = bm.buffer[y * bm.pitch + x];
  const float s = 1.0f / kSize;
  // Rows of the bitmap run downwards; uv.min is the bottom-left corner of the quad.
  g.uv = {{penX_ * s, (penY_ + h) * s}, {(penX_ + w) * s, penY_ * s}};
  g.width = static_cast<float>(w);
  g.height = static_cast<float>(h);
  g.left = static_cast<float>(slot->bitmap_left);
  g.top = static_cast<float>(slot->bitmap_top);
  g.advance = static_cast<float>(slot->advance.x) / 64.0f;
  g.present = true;
  penX_ += w + 2;
  rowHeight_ = std::max(rowHeight_, h);
  dirty_ = true;
  return g;
}

uint32_t NextCodePoint(const char* text, size_t size, size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i++]);
  if (b0 < 0x80) return b0;
  // The lead byte's high bits tell how many continuation bytes follow; a stray continuation byte
  // gives -1 and is consumed alone.
  int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  uint32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call starts on it. E2 88 92 passes twice and
    // yields 0x2212.
    if (i >= size || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

}  // namespace backends
