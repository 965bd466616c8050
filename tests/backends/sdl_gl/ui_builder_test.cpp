// Drop shadows as the screen's quads carry them: an offset copy of the widget in the shadow colour,
// laid down before the widget so that it lies under it.
#include "sdl_gl/ui_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "headless/headless_backends.h"
#include "platform/input/pointer_state.h"
#include "platform/scene/host.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_shadow.h"

namespace sdl_gl_test {
namespace {

using platform::Rgba;
using platform::Vec2;

// Places widgets on a canvas in a headless host, has UiBuilder::BuildScreen turn the scene into
// quads, and checks their bounds, colours and order. Widget creates an object under the canvas,
// and Build folds the vertices into one Quad per six. The quads keep the order they were emitted
// in, so a shadow comes before its widget. Build can be called again after a change, which is how
// the tests compare states. The view is 720 by 1280 with y running up, so a widget at (0, 0) is
// centred on (360, 640).
struct Quad {
  Vec2 min, max;
  Rgba color;
};

class UiShadowTest : public ::testing::Test {
 protected:
  UiShadowTest() : host_(MakeParts()) {
    canvas_ = &host_.scene().CreateObject("Canvas");
    canvas_->Add<platform::Canvas>();
    canvas_->Add<platform::UiRect>();
  }
  // Called while host_ is being constructed, before the other members exist, so it is static and
  // uses none of them.
  static platform::HostParts MakeParts() {
    platform::HostParts p;
    p.renderer = backends::MakeHeadlessRenderer();
    p.audio = backends::MakeHeadlessAudioDevice();
    p.viewSize = {720, 1280};
    return p;
  }
  // The scene owns the object; the reference stays usable until the object is destroyed there.
  platform::SceneObject& Widget(const char* name, Vec2 at, Vec2 size) {
    platform::SceneObject& o = host_.scene().CreateObject(name, canvas_);
    auto& rect = o.Add<platform::UiRect>();
    rect.anchoredPosition = at;
    rect.size = size;
    return o;
  }
  std::vector<Quad> Build() {
    // The batch is reused, so the quads of the previous build have to go first.
    out_.Clear();
    ui_.BuildScreen(host_.scene(), {720, 1280}, pointer_, out_);
    std::vector<Quad> quads;
    const auto& v = out_.vertices();
    for (size_t q = 0; q + 6 <= v.size(); q += 6) {
      // The bounds start inside out, so the first vertex replaces both corners. The colour is read
      // from the first vertex alone, which assumes that the six share it.
      Quad quad{{1e9f, 1e9f}, {-1e9f, -1e9f}, {v[q].r, v[q].g, v[q].b, v[q].a}};
      for (size_t k = q; k < q + 6; ++k) {
        quad.min = {std::min(quad.min.x, v[k].x), std::min(quad.min.y, v[k].y)};
        quad.max = {std::max(quad.max.x, v[k].x), std::max(quad.max.y, v[k].y)};
      }
      quads.push_back(quad);
    }
    return quads;
  }
  static void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
  }

  platform::Host host_;
  platform::SceneObject* canvas_ = nullptr;
  backends::GlyphAtlas glyphs_;
  backends::SpriteAtlas sprites_{HOPRACE_SOURCE_ASSETS "/sprites"};
  backends::UiBuilder ui_{glyphs_, sprites_};
  platform::PointerState pointer_;
  backends::QuadBatch out_;
};

TEST_F(UiShadowTest, AnImagesShadowIsItsSpriteOffsetInTheShadowColourUnderIt) {
  platform::SceneObject& circle = Widget("Circle", {0, 0}, {40, 40});
  auto& image = circle.Add<platform::UiImage>();
  image.sprite = "circle";
  image.color = {1, 0.85f, 0.25f, 1};
  auto& shadow = circle.Add<platform::UiShadow>();
  shadow.color = {0, 0, 0, 0.4f};
  shadow.distance = {2, -3};

  const std::vector<Quad> quads = Build();
  ASSERT_EQ(quads.size(), 2u);
  const Quad& under = quads[0];
  const Quad& widget = quads[1];
  EXPECT_EQ(under.color, shadow.color);
  EXPECT_EQ(widget.color, image.color);
  // The 40 pixel square centred on (360, 640) starts at (340, 620). With y running up, the
  // distance (2, -3) puts the shadow to the right and below, starting at (342, 617).
  ExpectNear(widget.min, {340, 620});
  ExpectNear(under.min, widget.min + shadow.distance);
  ExpectNear(under.max, widget.max + shadow.distance);

  shadow.SetEnabled(false);
  EXPECT_EQ(Build().size(), 1u) << "a disabled shadow draws nothing";
}

// The group's alpha multiplies the shadow's, 0.8 x 0.5 = 0.4. The scale of 2 applies to the offset
// as well as to the size: 40 becomes 80 and (2, -2) becomes (4, -4).
TEST_F(UiShadowTest, TheShadowFadesWithItsGroupAndScalesWithItsWidget) {
  platform::SceneObject& circle = Widget("Circle", {0, 0}, {40, 40});
  circle.Add<platform::UiImage>().sprite = "circle";
  auto& shadow = circle.Add<platform::UiShadow>();
  shadow.color = {0, 0, 0, 0.8f};
  shadow.distance = {2, -2};
  canvas_->Add<platform::CanvasGroup>().alpha = 0.5f;
  circle.SetLocalScale({2, 2, 1});

  const std::vector<Quad> quads = Build();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].color.a, 0.4f, 1e-5f);
  ExpectNear(quads[1].max - quads[1].min, {80, 80});
  ExpectNear(quads[0].min, quads[1].min + Vec2{4, -4});
}

TEST_F(UiShadowTest, ALabelsShadowTakesThePlaceOfItsOwnShadow) {
  platform::SceneObject& text = Widget("Text", {0, 0}, {300, 80});
  auto& label = text.Add<platform::TextLabel>();
  label.SetText("I");
  // The label's own shadow is red and the added one blue, so the colour of the first quad tells
  // which of them was drawn.
  label.shadowColor = {1, 0, 0, 1};
  auto& shadow = text.Add<platform::UiShadow>();
  shadow.color = {0, 0, 1, 0.5f};
  shadow.distance = {6, -6};

  std::vector<Quad> quads = Build();
  ASSERT_EQ(quads.size(), 2u) << "one glyph and its one shadow";
  EXPECT_EQ(quads[0].color, shadow.color);
  ExpectNear(quads[0].min, quads[1].min + shadow.distance);

  shadow.SetEnabled(false);
  quads = Build();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].color, label.shadowColor) << "without a UiShadow the label keeps its own";
}

// A label pulses with its widget: the HUD clips scale the widget (or a parent under the canvas), and the
// letters follow, while a label too wide for its rectangle still shrinks to fit it.
TEST_F(UiShadowTest, ALabelGrowsWithItsWidgetsScaleAndItsParents) {
  platform::SceneObject& icon = Widget("Icon", {40, 0}, {64, 64});
  platform::SceneObject& text = host_.scene().CreateObject("Text", &icon);
  auto& rect = text.Add<platform::UiRect>();
  rect.size = {300, 80};
  text.Add<platform::TextLabel>().SetText("I");
  // Builds the screen and returns the size of its one glyph. EXPECT does not stop the test, so an
  // empty result is guarded before quads[0] is read.
  auto glyph = [&] {
    const std::vector<Quad> quads = Build();
    EXPECT_EQ(quads.size(), 1u);
    return quads.empty() ? Vec2{} : quads[0].max - quads[0].min;
  };
  const Vec2 rest = glyph();
  // The checks below allow 1.5 pixels, which would mean little for a tiny glyph.
  ASSERT_GT(rest.y, 10);
  struct Case {
    Vec2 own, parent;
    float grown;
  } cases[] = {{{1.4f, 1.4f}, {1, 1}, 1.4f}, {{1, 1}, {0.5f, 0.5f}, 0.5f}, {{1.2f, 1.2f}, {1.5f, 1.5f}, 1.8f}};
  // The text is a child of the icon, so the two scales multiply: 1.2 on the text and 1.5 on the
  // icon make it 1.8 times as tall.
  for (const Case& c : cases) {
    text.SetLocalScale({c.own.x, c.own.y, 1});
    icon.SetLocalScale({c.parent.x, c.parent.y, 1});
    const Vec2 seen = glyph();
    EXPECT_NEAR(seen.y, rest.y * c.grown, 1.5f) << c.grown;
  }
  text.SetLocalScale({1, 1, 1});
  icon.SetLocalScale({1, 1, 1});
  text.Get<platform::TextLabel>()->SetText("IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII");
  // The rectangle is 60 wide and the scale below is 2, so the letters may span 120 pixels; the 1
  // added in the check is tolerance.
  rect.size = {60, 80};
  text.SetLocalScale({2, 2, 1});
  float lo = 1e9f, hi = -1e9f;
  for (const Quad& q : Build()) lo = std::min(lo, q.min.x), hi = std::max(hi, q.max.x);
  EXPECT_LE(hi - lo, 120 + 1) << "still no wider than the scaled rectangle";
}

// A fill amount keeps the left part of an image, sprite or plain panel alike: the level bar's fill is a
// plain panel, and at the level start it must show nothing.
TEST_F(UiShadowTest, AFillAmountKeepsTheLeftPartOfPlainAndSpriteImages) {
  for (const char* sprite : {"", "circle"}) {
    SCOPED_TRACE(sprite);
    platform::SceneObject& bar = Widget("Bar", {-100, 300}, {300, 16});
    auto& image = bar.Add<platform::UiImage>();
    image.sprite = sprite;
    for (float fill : {0.0f, 0.25f, 1.0f}) {
      SCOPED_TRACE(fill);
      image.fillAmount = fill;
      const std::vector<Quad> quads = Build();  // a plain panel is several quads (its rounded corners)
      // Nothing at all may be drawn at 0, and the rest of the loop needs at least one quad to
      // start its bounds from.
      if (fill == 0) {
        EXPECT_TRUE(quads.empty());
        continue;
      }
      ASSERT_FALSE(quads.empty());
      Quad bounds = quads[0];
      for (const Quad& q : quads) {
        bounds.min = {std::min(bounds.min.x, q.min.x), std::min(bounds.min.y, q.min.y)};
        bounds.max = {std::max(bounds.max.x, q.max.x), std::max(bounds.max.y, q.max.y)};
      }
      // The bar is centred on (360 - 100, 640 + 300) = (260, 940), so it runs from (110, 932) to
      // (410, 948) when full. The left edge stays put and the right one moves: at 0.25 it is 110 +
      // 75 = 185.
      ExpectNear(bounds.min, {110, 932});
      ExpectNear(bounds.max, {110 + 300 * fill, 948});
    }
    // The bar was last drawn full. If it were still there in the next round, the check for an
    // empty build at fill 0 would fail and the bounds would cover both bars, so it is destroyed
    // and a frame is run before the next one is made.
    host_.scene().Destroy(bar);
    host_.RunFrame(1.0f / 60);
  }
}

}  // namespace
}  // namespace sdl_gl_test
