#pragma once
// Lays the scene's widgets and text out as quads: screen canvases in view pixels (drawn over the
// scene), and text labels that stand in the world (a TextLabel whose object has no UiRect is a 3D
// label: its text lies in the object's XY plane, facing -Z, 0.01 world units per font pixel; it is
// hidden with the mesh of the object it stands on).

#include <array>
#include <string_view>

#include "sdl_gl/glyph_atlas.h"
#include "sdl_gl/quad_batch.h"
#include "sdl_gl/sprite_atlas.h"
#include "platform/core/math.h"

namespace platform {
class Scene;
class SceneObject;
class Canvas;
class UiImage;
struct ScreenRect;
struct PointerState;
}  // namespace platform

namespace backends {

/// How a label's text fits its place.
struct TextStyle {
  float pixelSize = 36;
  platform::Rgba color = {1, 1, 1, 1};
  float maxWidth = 0;  // shrink to fit this width; 0: no limit
};

class UiBuilder {
 public:
  /// World units per font pixel of a 3D label.
  static constexpr float kWorldUnitsPerPixel = 0.01f;
  /// Sprites that `<sprite=N>` in a label shows, by N.
  static constexpr std::array<std::string_view, 1> kInlineSprites = {"coin"};

  UiBuilder(GlyphAtlas& glyphs, const SpriteAtlas& sprites) : glyphs_(glyphs), sprites_(sprites) {}

  /// Every active canvas, lowest sortOrder first, in view pixels.
  /// A rectangle of this colour over the whole view, after everything else.
  void AddTint(QuadBatch& out, platform::Rgba color);
  void BuildScreen(platform::Scene& scene, platform::Vec2 view, const platform::PointerState& pointer,
                   QuadBatch& out);
  /// Every active 3D text label, in world space.
  void BuildWorldText(platform::Scene& scene, QuadBatch& out);
  /// Text centred on the origin of `place` (lines stacked downwards), in place's units.
  void AddText(QuadBatch& out, std::string_view text, const TextStyle& style, const platform::Mat4& place);
  /// The width of the widest line and the line count at this pixel size.
  platform::Vec2 Measure(std::string_view text, float pixelSize);

 private:
  void DrawWidget(const platform::SceneObject& o, float alpha, QuadBatch& out);
  void DrawImage(const platform::SceneObject& o, float alpha, QuadBatch& out);
  /// The image's sprite (or a plain panel) in r, tinted by color.
  void AddImage(QuadBatch& out, const platform::UiImage& image, const platform::ScreenRect& r,
                platform::Rgba color);
  void DrawLabel(const platform::SceneObject& o, float alpha, QuadBatch& out);
  void AddPanel(QuadBatch& out, platform::Vec2 min, platform::Vec2 max, platform::Rgba color);
  float LineWidth(std::string_view line, float scale);
  void AddLine(QuadBatch& out, std::string_view line, float x, float baseline, float scale,
               platform::Rgba color, const platform::Mat4& place);

  GlyphAtlas& glyphs_;
  const SpriteAtlas& sprites_;
  platform::Vec2 view_;
  const platform::PointerState* pointer_ = nullptr;
  std::array<platform::Canvas*, 16> canvases_{};
};

/// Reads a `<sprite=N>` tag at text[i]; returns N and moves i past it, or -1 and leaves i.
int ReadSpriteTag(std::string_view text, size_t& i);

}  // namespace backends
