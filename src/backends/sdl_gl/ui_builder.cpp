#include "sdl_gl/ui_builder.h"

#include <algorithm>

#include "platform/input/pointer_state.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_shadow.h"

namespace backends {
namespace {

using platform::Rgba;
using platform::Vec2;
using platform::Vec3;

constexpr float kPanelRadius = 22;       // corner radius of plain widget rectangles, pixels
constexpr Vec2 kShadowOffset = {3, -4};  // text drop shadow, pixels
constexpr float kPressedSink = 5;        // how far a held button sinks, pixels
constexpr float kViewMargin = 8;         // no label's text comes closer to the view's sides, pixels

Rgba Faded(Rgba c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Rgba Darker(Rgba c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

Vec3 Apply(const platform::Mat4& m, float x, float y) { return m.MultiplyPoint({x, y, 0}); }

template <typename T>
const T* Live(const platform::SceneObject& o) {
  const T* c = o.Get<T>();
  return c && c->enabled() ? c : nullptr;
}

// A label standing on a mesh (a block's number) goes when the mesh is hidden (the block shattered).
bool OnHiddenMesh(const platform::SceneObject& o) {
  const platform::SceneObject* p = o.parent();
  const auto* mesh = p ? p->Get<platform::MeshRenderer>() : nullptr;
  return mesh && !mesh->enabled();
}

// The shadow's distance is in the widget's own units, so it grows and shrinks with the HUD's scale.
Vec2 ShadowOffset(const platform::UiShadow& shadow, const platform::ScreenRect& onScreen,
                  const platform::UiRect& rect) {
  // The width alone sets the scale for both axes: a rect 200 wide shown 300 pixels wide turns a
  // distance of 4 into 6. A zero width gives 1 instead of a division by zero.
  const float scale = rect.size.x > 0 ? onScreen.size().x / rect.size.x : 1;
  return shadow.distance * scale;
}

}  // namespace

// i moves only when the whole tag matches, so after -1 the caller reads the same spot as ordinary
// text. i must not exceed text.size(), or substr throws.
int ReadSpriteTag(std::string_view text, size_t& i) {
  constexpr std::string_view kOpen = "<sprite=";
  if (text.substr(i, kOpen.size()) != kOpen) return -1;
  size_t j = i + kOpen.size();
  int n = 0;
  bool digits = false;
  // The bound is checked before a digit is added, so n stays at or below 9999 and can't overflow.
  // For the digits 12345 the loop stops at 1234, finds a 5 in place of the closing bracket, and
  // the text is no tag.
  while (j < text.size() && text[j] >= '0' && text[j] <= '9' && n < 1000) {
    n = n * 10 + (text[j++] - '0');
    digits = true;
  }
  if (!digits || j >= text.size() || text[j] != '>') return -1;
  i = j + 1;
  return n;
}

// Has to advance exactly as AddLine does, sprite for sprite and glyph for glyph, or centred lines
// would drift off the middle.
float UiBuilder::LineWidth(std::string_view line, float scale) {
  float width = 0;
  for (size_t i = 0; i < line.size();) {
    if (ReadSpriteTag(line, i) >= 0) {
      width += (glyphs_.ascender() + glyphs_.descender()) * scale;
      continue;
    }
    width += glyphs_.Get(NextCodePoint(line.data(), line.size(), i)).advance * scale;
  }
  return width;
}

platform::Vec2 UiBuilder::Measure(std::string_view text, float pixelSize) {
  const float scale = pixelSize / GlyphAtlas::kRasterPixels;
  Vec2 size{0, 0};
  // With <= the loop also takes the empty piece after a final newline: "a", newline, "b", newline
  // starts at 0, 2 and 4 and counts three lines. On the last piece end is text.size(), so start
  // passes it and the loop ends.
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    size.x = std::max(size.x, LineWidth(text.substr(start, end - start), scale));
    size.y += 1;
    start = end + 1;
  }
  return size;
}

void UiBuilder::AddLine(QuadBatch& out, std::string_view line, float x, float baseline, float scale,
                        Rgba color, const platform::Mat4& place) {
  for (size_t i = 0; i < line.size();) {
    if (int n = ReadSpriteTag(line, i); n >= 0) {
      const float h = (glyphs_.ascender() + glyphs_.descender()) * scale;
      // A number with no sprite draws nothing but still takes its square of space, keeping the
      // line as wide as LineWidth said.
      const UvRect* uv =
          n < static_cast<int>(kInlineSprites.size()) ? sprites_.Find(kInlineSprites[n]) : nullptr;
      float y0 = baseline - glyphs_.descender() * scale;
      if (uv)
        out.Add(Apply(place, x, y0), Apply(place, x, y0 + h), Apply(place, x + h, y0 + h),
                Apply(place, x + h, y0), *uv, {1, 1, 1, color.a}, QuadMode::Sprite);
      x += h;
      continue;
    }
    const Glyph& g = glyphs_.Get(NextCodePoint(line.data(), line.size(), i));
    if (g.present && g.width > 0) {
      float x0 = x + g.left * scale, y1 = baseline + g.top * scale;
      float x1 = x0 + g.width * scale, y0 = y1 - g.height * scale;
      out.Add(Apply(place, x0, y0), Apply(place, x0, y1), Apply(place, x1, y1), Apply(place, x1, y0), g.uv,
              color, QuadMode::Glyph);
    }
    x += g.advance * scale;
  }
}

void UiBuilder::AddText(QuadBatch& out, std::string_view text, const TextStyle& style,
                        const platform::Mat4& place) {
  if (text.empty()) return;
  float pixelSize = style.pixelSize;
  Vec2 measured = Measure(text, pixelSize);
  // Only the width is fitted: text 400 pixels wide under a limit of 200 goes from size 36 to 18,
  // while nothing here limits the height.
  if (style.maxWidth > 0 && measured.x > style.maxWidth) {
    pixelSize *= style.maxWidth / measured.x;
    measured = Measure(text, pixelSize);
  }
  const float scale = pixelSize / GlyphAtlas::kRasterPixels;
  // With ascender 30, descender 10 and scale 1, two lines make a block of 80: the first baseline
  // is 40 - 30 = 10 and the second -30.
  const float lineHeight = (glyphs_.ascender() + glyphs_.descender()) * scale;
  // The block of lines is centred: the first baseline sits half the block above the middle.
  float baseline = measured.y * lineHeight * 0.5f - glyphs_.ascender() * scale;
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    AddLine(out, line, -LineWidth(line, scale) * 0.5f, baseline, scale, style.color, place);
    baseline -= lineHeight;
    start = end + 1;
  }
}

void UiBuilder::AddPanel(QuadBatch& out, Vec2 min, Vec2 max, Rgba color) {
  const UvRect* round = sprites_.Find("panel");
  // Half the shorter side caps the radius so that opposite corners can't overlap: a bar 30 high
  // gets 15, not 22.
  const float r = std::min({kPanelRadius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f});
  // A rectangle that fills the view (a panel's dimmer) keeps square corners.
  const bool fillsView = max.x - min.x >= view_.x - 1 && max.y - min.y >= view_.y - 1;
  if (!round || r < 1 || fillsView) {
    out.AddRect(min, max, sprites_.white(), color, QuadMode::Sprite);
    return;
  }
  // Nine slices of a round sprite: the corners keep their radius, the edges and the middle stretch.
  const float xs[4] = {min.x, min.x + r, max.x - r, max.x}, ys[4] = {min.y, min.y + r, max.y - r, max.y};
  // Both inner cuts use the sprite's midpoint, so the middle row and column stretch a single line
  // of the texture while the corners map a quarter each.
  const float mu = (round->min.x + round->max.x) * 0.5f, mv = (round->min.y + round->max.y) * 0.5f;
  const float us[4] = {round->min.x, mu, mu, round->max.x}, vs[4] = {round->min.y, mv, mv, round->max.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      out.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, color,
                  QuadMode::Sprite);
}

void UiBuilder::DrawImage(const platform::SceneObject& o, float alpha, QuadBatch& out) {
  const auto* image = Live<platform::UiImage>(o);
  const auto* rect = o.Get<platform::UiRect>();
  if (!image || !rect) return;
  platform::ScreenRect r = rect->ComputeScreenRect(view_);
  Rgba color = Faded(image->color, alpha);
  const auto* button = Live<platform::UiButton>(o);
  if (button && image->color.a > 0.05f) {  // an invisible hit area casts no shadow either
    // The press is tested on the resting rectangle, before it sinks, so the area that answers the
    // pointer stays put while the button is down.
    const bool pressed = pointer_->held && r.Contains(pointer_->position) && button->interactable;
    // The darker base stays 8 pixels down whether or not the button is held; a held face sinks 5
    // of them, leaving 3 in view.
    AddPanel(out, r.min + Vec2{0, -8}, r.max + Vec2{0, -8}, Faded(Darker(image->color, 0.6f), alpha));
    if (pressed) {
      r.min.y -= kPressedSink;
      r.max.y -= kPressedSink;
      color = Darker(color, 0.85f);
    }
  }
  if (color.a <= 0.003f) return;
  // Placed after the sink, so the shadow moves with a held button, and added before the image it
  // belongs to.
  if (const platform::UiShadow* shadow = Live<platform::UiShadow>(o)) {
    const Vec2 d = ShadowOffset(*shadow, r, *rect);
    AddImage(out, *image, {r.min + d, r.max + d}, Faded(shadow->color, alpha));
  }
  AddImage(out, *image, r, color);
}

void UiBuilder::AddImage(QuadBatch& out, const platform::UiImage& image, const platform::ScreenRect& r,
                         Rgba color) {
  if (color.a <= 0.003f) return;
  const UvRect* uv = image.sprite.empty() ? nullptr : sprites_.Find(image.sprite);
  // The left fillAmount of the image, cut in the texture as well as on screen; a plain panel too (the
  // level bar's fill is one).
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  // At fill 0.25 an image 200 wide keeps its left 50 pixels, and the texture is cut at the same
  // quarter so it isn't squeezed.
  Vec2 max = {r.min.x + (r.max.x - r.min.x) * fill, r.max.y};
  if (!uv) {
    if (fill > 0) AddPanel(out, r.min, max, color);
    return;
  }
  UvRect cut = {uv->min, {uv->min.x + (uv->max.x - uv->min.x) * fill, uv->max.y}};
  if (fill > 0) out.AddRect(r.min, max, cut, color, QuadMode::Sprite);
}

void UiBuilder::DrawLabel(const platform::SceneObject& o, float alpha, QuadBatch& out) {
  const auto* label = Live<platform::TextLabel>(o);
  const auto* rect = o.Get<platform::UiRect>();
  if (!label || !rect || label->text().empty()) return;
  platform::ScreenRect r = rect->ComputeScreenRect(view_);
  // A label on a held button sinks with it.
  for (const platform::SceneObject* p = &o; p; p = p->parent()) {
    const auto* button = Live<platform::UiButton>(*p);
    const auto* pr = p->Get<platform::UiRect>();
    if (button && pr && pointer_->held && pr->ComputeScreenRect(view_).Contains(pointer_->position)) {
      r.min.y -= kPressedSink;
      r.max.y -= kPressedSink;
      break;
    }
  }
  // A label drawn across the view's side would be cut off: it keeps to the part of its rectangle
  // that is inside the view, less a margin, shrinking to fit there.
  r.min.x = std::max(r.min.x, kViewMargin);
  r.max.x = std::min(r.max.x, view_.x - kViewMargin);
  if (r.max.x - r.min.x < 1) return;
  const Vec2 c = r.center();
  // The letters grow and shrink with the widget's own scale and its parents' under the canvas (the
  // HUD clips' pulses and pops); the canvas's fit to the window stays with the fit to the width.
  float grown = 1;
  for (const platform::SceneObject* p = &o; p && !p->Get<platform::Canvas>(); p = p->parent())
    grown *= p->localScale().x;
  TextStyle style{label->fontSize * grown, Faded(label->color, alpha), r.size().x};
  // A UiShadow on the label's object takes the place of the label's own shadow.
  const platform::UiShadow* widgetShadow = Live<platform::UiShadow>(o);
  const Rgba shadowColor = widgetShadow ? widgetShadow->color : label->shadowColor;
  if (shadowColor.a > 0) {
    const Vec2 d = widgetShadow ? ShadowOffset(*widgetShadow, r, *rect) : kShadowOffset;
    TextStyle shadow = style;
    shadow.color = Faded(shadowColor, alpha);
    AddText(out, label->text(), shadow, platform::Mat4::TRS({c.x + d.x, c.y + d.y, 0}, {}, {1, 1, 1}));
  }
  AddText(out, label->text(), style, platform::Mat4::TRS({c.x, c.y, 0}, {}, {1, 1, 1}));
}

void UiBuilder::DrawWidget(const platform::SceneObject& o, float alpha, QuadBatch& out) {
  if (!o.activeSelf()) return;
  // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. The cut-off below then skips
  // the whole subtree.
  if (const auto* group = Live<platform::CanvasGroup>(o)) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  if (alpha <= 0.003f) return;
  DrawImage(o, alpha, out);
  DrawLabel(o, alpha, out);
  for (const platform::SceneObject* child : o.children()) DrawWidget(*child, alpha, out);
}

void UiBuilder::BuildScreen(platform::Scene& scene, Vec2 view, const platform::PointerState& pointer,
                            QuadBatch& out) {
  view_ = view;
  pointer_ = &pointer;
  size_t count = 0;
  for (platform::Component* c : scene.components()) {
    auto* canvas = dynamic_cast<platform::Canvas*>(c);
    // The array holds 16 canvases, filled in component order; later ones are left out before
    // sortOrder is looked at.
    if (canvas && canvas->IsActiveAndEnabled() && count < canvases_.size()) canvases_[count++] = canvas;
  }
  // Insertion sort: stable, in place, and the list is a handful long.
  for (size_t i = 1; i < count; ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortOrder > canvases_[j]->sortOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  for (size_t i = 0; i < count; ++i) DrawWidget(canvases_[i]->object(), 1, out);
}

void UiBuilder::AddTint(QuadBatch& out, Rgba color) {
  out.AddRect({0, 0}, view_, sprites_.white(), color, QuadMode::Sprite);
}

void UiBuilder::BuildWorldText(platform::Scene& scene, QuadBatch& out) {
  for (platform::Component* c : scene.components()) {
    auto* label = dynamic_cast<platform::TextLabel*>(c);
    if (!label || !label->IsActiveAndEnabled() || label->text().empty()) continue;
    // Labels with a UiRect belong to the screen pass; skipping them here keeps the two passes from
    // drawing one twice.
    if (label->object().Get<platform::UiRect>() || OnHiddenMesh(label->object())) continue;
    const float s = kWorldUnitsPerPixel;
    // The scale stands on the right so it applies first: text laid out in pixels shrinks to world
    // units, 36 to 0.36, before the object's own transform.
    platform::Mat4 place = label->object().LocalToWorld() * platform::Mat4::TRS({}, {}, {s, s, s});
    AddText(out, label->text(), {label->fontSize, label->color, 0}, place);
  }
}

}  // namespace backends
