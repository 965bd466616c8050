// Text as the renderer reads it: UTF-8 code points, the inline sprite tag, and labels laid out centred
// and shrunk to fit, with DejaVu's real glyphs.
#include <gtest/gtest.h>

#include <string>

#include "sdl_gl/glyph_atlas.h"
#include "sdl_gl/ui_builder.h"

namespace sdl_gl_test {
namespace {

// Feeds strings to the text readers and then lays out whole labels, reading the result back from
// the vertices. NextCodePoint and ReadSpriteTag both take an index that they move forward
// themselves, and the tests check that index as well as the value. The layout tests share one
// fixture and measure labels by the bounds of the quads AddText emits.
TEST(TextTest, CodePointsAreReadFromUtf8AndBadBytesReadAsReplacement) {
  struct Case {
    std::string text;
    std::vector<uint32_t> expected;
  };
  // Some literals are split because a hex escape takes in as many hex digits as follow: joined to
  // the text after it, \x92 would swallow the 1 and \xFF the a. The cut-off sequence E2 88 has to
  // give one replacement character, not two.
  const Case cases[] = {{"+2", {'+', '2'}},
                        {"\xE2\x88\x92"
                         "1",
                         {0x2212, '1'}},
                        {"\xC3\x97", {0xD7}},
                        {"\xF0\x9F\x98\x80", {0x1F600}},
                        {"\xE2\x88", {0xFFFD}},
                        {"\xFF"
                         "a",
                         {0xFFFD, 'a'}}};
  for (const Case& c : cases) {
    std::vector<uint32_t> got;
    // The loop has no step of its own: NextCodePoint must advance i even on a bad byte, or the
    // loop would not end.
    for (size_t i = 0; i < c.text.size();)
      got.push_back(backends::NextCodePoint(c.text.data(), c.text.size(), i));
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(TextTest, TheSpriteTagIsReadOnlyWhenWhole) {
  struct Case {
    std::string_view text;
    int sprite;
    size_t after;
  };
  // The tag has to start at the index. A whole one moves the index past its closing bracket, 10
  // characters for <sprite=0>; a failed read returns -1 and leaves the index at 0.
  const Case cases[] = {{"<sprite=0> 15+", 0, 10}, {"<sprite=12>", 12, 11}, {"<sprite=>", -1, 0},
                        {"<sprite=1", -1, 0},      {"<b>", -1, 0},          {"x<sprite=0>", -1, 0}};
  for (const Case& c : cases) {
    size_t i = 0;
    EXPECT_EQ(backends::ReadSpriteTag(c.text, i), c.sprite) << c.text;
    EXPECT_EQ(i, c.after) << c.text;
  }
}

class LayoutTest : public ::testing::Test {
 protected:
  backends::GlyphAtlas glyphs_;
  backends::SpriteAtlas sprites_{HOPRACE_SOURCE_ASSETS "/sprites"};
  // Built from references to the two atlases, so it has to be declared after them.
  backends::UiBuilder ui_{glyphs_, sprites_};
};

TEST_F(LayoutTest, TheFontHasTheMarksTheLanesShow) {
  for (uint32_t c : {uint32_t{'+'}, uint32_t{0x2212}, uint32_t{0x2191}, uint32_t{'9'}})
    EXPECT_TRUE(glyphs_.Get(c).present) << std::hex << c;
  EXPECT_NE(glyphs_.fontFile().string().find("DejaVu"), std::string::npos);
}

TEST_F(LayoutTest, TextIsCentredOnItsPlaceAndShrinksToFit) {
  backends::QuadBatch out;
  // The last style value limits the width. The 0 here leaves the label at its natural width, and
  // half of that measured width is the limit for the second layout.
  ui_.AddText(out, "LEVEL 12", {48, {1, 1, 1, 1}, 0}, platform::Mat4::TRS({100, 50, 0}, {}, {1, 1, 1}));
  ASSERT_EQ(out.quadCount(), 7u) << "one quad per glyph, none for the space";
  float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const auto& v : out.vertices()) {
    lo = std::min(lo, v.x), hi = std::max(hi, v.x), bottom = std::min(bottom, v.y), top = std::max(top, v.y);
  }
  EXPECT_NEAR((lo + hi) / 2, 100, 3);
  EXPECT_NEAR((bottom + top) / 2, 50, 6);
  const float wide = hi - lo;

  out.Clear();
  ui_.AddText(out, "LEVEL 12", {48, {1, 1, 1, 1}, wide / 2},
              platform::Mat4::TRS({100, 50, 0}, {}, {1, 1, 1}));
  lo = 1e9f, hi = -1e9f;
  for (const auto& v : out.vertices()) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
  EXPECT_LE(hi - lo, wide / 2 + 1);
  // The lower bound catches a label that shrinks much further than the limit asks for.
  EXPECT_GT(hi - lo, wide / 2 - 4);
}

TEST_F(LayoutTest, TheSpriteTagDrawsTheCoinInline) {
  backends::QuadBatch out;
  ui_.AddText(out, "<sprite=0> 15+", {52, {1, 1, 1, 1}, 0}, platform::Mat4::Identity());
  ASSERT_EQ(out.quadCount(), 4u) << "the coin, then 1, 5 and +";
  EXPECT_EQ(out.vertices()[0].mode, static_cast<float>(backends::QuadMode::Sprite));
  // A quad has six vertices, so vertex 6 is the first one of the second quad.
  EXPECT_EQ(out.vertices()[6].mode, static_cast<float>(backends::QuadMode::Glyph));
  EXPECT_LT(out.vertices()[0].x, out.vertices()[6].x) << "the coin comes first";
}

}  // namespace
}  // namespace sdl_gl_test
