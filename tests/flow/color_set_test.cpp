/*
 * Applies colour sets to the renderer and checks that the drawn materials and the fog settings
 * take their values while the loaded materials keep theirs. The fixture builds a set from one
 * shade number and points it at its own materials. After Init, Resolve turns a loaded material
 * into the one really drawn, and that is what the tests compare with the set. Most tests call Init
 * directly; one lets the level load do it, and another looks through a mesh renderer.
 */
#include "flow/color_set.h"

#include <gtest/gtest.h>

#include <memory>

#include "flow/flow_scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace flow_test {
namespace {

class ColorSetTest : public FlowFixture {
 protected:
  // The shade enters every colour, texture name and fog distance, so two sets with different
  // shades differ in each of them and a value left over from the first is noticed.
  game::ColorSet Theme(float shade) {
    game::ColorSet set;
    // Several alphas differ from 1, so an alpha dropped on the way to the material shows up.
    set.floorColor = {shade, 0.1f, 0.2f, 0.9f};
    set.floorSideTexture = "side" + std::to_string(shade);
    set.wallColor = {0.3f, shade, 0.4f, 1};
    set.fenceTexture = "fence" + std::to_string(shade);
    set.crateTexture = "crate" + std::to_string(shade);
    set.enemyColor = {0.5f, 0.6f, shade, 0.8f};
    set.fogColor = {shade, shade, 0.7f, 0.5f};
    set.verticalFogColor = {0.2f, shade, shade, 0.25f};
    set.buildingColor = {shade, 0.9f, 0.1f, 1};
    // With shade 0.6 the fog runs from 6 to 40. The end lies past the start for any shade from 0
    // up, which ExpectApplied needs because it expects fog to be on.
    set.fogStart = 10 * shade;
    set.fogEnd = 10 + 50 * shade;
    set.wallMaterial = &wall_;
    set.floorMaterial = &floor_;
    set.floorSideMaterial = &floorSide_;
    set.enemyMaterial = &enemy_;
    set.fenceMaterial = &fence_;
    set.crateMaterial = &crate_;
    set.buildingMaterial = &building_;
    set.fogMaterial = &fog_;
    set.backgroundCityMaterial = &city_;
    return set;
  }
  /// The material as the renderer draws it.
  const platform::Material& Drawn(const platform::Material& m) { return *host().renderer().Resolve(&m); }
  // Compares exactly, without a tolerance, since the values should arrive as plain copies.
  void ExpectApplied(const game::ColorSet& s) {
    EXPECT_EQ(Drawn(floor_).GetColor("_BaseColor"), s.floorColor);
    EXPECT_EQ(Drawn(floorSide_).GetTexture("_BaseMap"), s.floorSideTexture);
    EXPECT_EQ(Drawn(wall_).GetColor("_BaseColor"), s.wallColor);
    EXPECT_EQ(Drawn(fence_).GetTexture("_BaseMap"), s.fenceTexture);
    EXPECT_EQ(Drawn(crate_).GetTexture("_BaseMap"), s.crateTexture);
    EXPECT_EQ(Drawn(enemy_).GetColor("_BaseColor"), s.enemyColor);
    EXPECT_EQ(Drawn(building_).GetColor("_BaseColor"), s.buildingColor);
    // The set has two fog colours: the vertical one goes to the fog material, the other to the
    // render settings below.
    EXPECT_EQ(Drawn(fog_).GetColor("_Color"), s.verticalFogColor);
    ExpectSharedUntouched();
    const platform::RenderSettings& settings = host().renderer().settings();
    EXPECT_EQ(settings.fogColor, s.fogColor);
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.fogStart, s.fogStart);
    EXPECT_EQ(settings.fogEnd, s.fogEnd);
  }
  // Compares addresses: Resolve gives back the very same material when no themed copy of it
  // exists.
  void ExpectCityUntouched() {
    EXPECT_EQ(&Drawn(city_), &city_) << "the theme has no colour for the city";
    ExpectSharedUntouched();
  }
  /// The loaded materials stay as content made them, whatever the themes did.
  void ExpectSharedUntouched() {
    // A default material is the reference, so this check fits only tests that leave the fixture's
    // materials at their defaults.
    const platform::Material fresh;
    for (const platform::Material* m : {&wall_, &floor_, &floorSide_, &enemy_, &fence_, &crate_, &building_, &fog_, &city_}) {
      EXPECT_EQ(m->baseColor, fresh.baseColor);
      EXPECT_EQ(m->color, fresh.color);
      EXPECT_EQ(m->baseMap, fresh.baseMap);
    }
  }
  platform::Material wall_, floor_, floorSide_, enemy_, fence_, crate_, building_, fog_, city_;
};

TEST_F(ColorSetTest, InitWritesEveryColourWithItsAlphaAndEveryTextureAndTheFog) {
  game::ColorSet theme = Theme(0.6f);
  theme.Init(host().renderer());
  ExpectApplied(theme);
  EXPECT_EQ(Drawn(fog_).GetColor("_BaseColor"), (platform::Rgba{1, 1, 1, 1})) << "the fog plane's _Color only";
  // Applying the same set again must change nothing, so that reloading a level is harmless.
  theme.Init(host().renderer());
  ExpectApplied(theme);
  ExpectCityUntouched();
}

// Every shade-dependent value moves between the sets, for example the fog start from 2 to 8, so
// the checks fail if any part of the first set survives.
TEST_F(ColorSetTest, TheSecondOfTwoSetsLeavesItsValuesEverywhere) {
  game::ColorSet first = Theme(0.2f);
  game::ColorSet second = Theme(0.8f);
  first.Init(host().renderer());
  second.Init(host().renderer());
  ExpectApplied(second);
  ExpectCityUntouched();
}

TEST_F(ColorSetTest, AMissingMaterialIsSkippedAndTheRestStillApply) {
  game::ColorSet theme = Theme(0.4f);
  // The wall then resolves to itself, while the building colour and the fog show that Init carried
  // on past the null.
  theme.wallMaterial = nullptr;
  theme.Init(host().renderer());
  EXPECT_EQ(&Drawn(wall_), &wall_);
  EXPECT_EQ(Drawn(building_).GetColor("_BaseColor"), theme.buildingColor);
  EXPECT_EQ(host().renderer().settings().fogColor, theme.fogColor);
}

TEST_F(ColorSetTest, TheFogIsOnOnlyWhenItsEndLiesPastItsStart) {
  struct Case {
    float start, end;
    bool on;
  };
  // The comparison is strict: 30..30 turns the fog off just as 50..10 does, while a start of 0
  // with an end of 0.5 still counts as fog.
  for (const Case& c : {Case{20, 60, true}, Case{0, 0.5f, true}, Case{30, 30, false}, Case{50, 10, false}}) {
    SCOPED_TRACE(::testing::Message() << c.start << ".." << c.end);
    game::ColorSet lit = Theme(0.5f);
    lit.Init(host().renderer());  // a theme with fog comes first, so turning it off is seen
    game::ColorSet theme = Theme(0.3f);
    theme.fogStart = c.start;
    theme.fogEnd = c.end;
    theme.Init(host().renderer());
    EXPECT_EQ(host().renderer().settings().fog, c.on);
  }
}

TEST_F(ColorSetTest, TheChosenLevelsSetIsAppliedWhenTheSceneIsCreated) {
  MakeLevels(2);
  game::ColorSet a = Theme(0.1f), b = Theme(0.9f);
  levels_[0]->colorSet = &a;
  levels_[1]->colorSet = &b;
  // Index 1 picks the second level, whose set is b. No frame runs before the checks, so the set
  // must be applied during the load.
  store().SetInt("level", 1);
  game::GameController& gc = LoadScene();
  EXPECT_EQ(gc.currColorSet, &b);
  ExpectApplied(b);
}

// A themed level's renderers draw the theme, a renderer's own copy starts from it, and the loaded
// material (shared by every level) is left as content made it.
TEST_F(ColorSetTest, AThemedLevelDrawsThemedCopiesAndLeavesTheSharedMaterialUnchanged) {
  // These values differ from both the defaults and the theme's floor colour {0.7, 0.1, 0.2, 0.9},
  // so it is clear which source each drawn value came from.
  floor_.baseColor = {0.25f, 0.5f, 0.75f, 1};
  floor_.baseMap = "tiles";
  game::ColorSet theme = Theme(0.7f);
  platform::SceneObject& tile = scene().CreateObject("Tile");
  tile.SetPosition({3, -2, 40});
  auto& mesh = tile.Add<platform::MeshRenderer>();
  // Assigned before Init, so a renderer that already holds the shared material must pick up the
  // theme too.
  mesh.SetSharedMaterial(&floor_);
  theme.Init(host().renderer());
  EXPECT_EQ(floor_.baseColor, (platform::Rgba{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(floor_.baseMap, "tiles");
  const platform::Material* drawn = host().renderer().Resolve(mesh.drawnMaterial());
  ASSERT_NE(drawn, &floor_);
  EXPECT_EQ(drawn->baseColor, theme.floorColor);
  EXPECT_EQ(drawn->baseMap, "tiles") << "what the theme does not set comes from the shared material";
  EXPECT_EQ(mesh.material().baseColor, theme.floorColor) << "an own copy starts from the themed one";
  // Checked again because asking the renderer for its own copy must not write to the shared
  // material either.
  EXPECT_EQ(floor_.baseColor, (platform::Rgba{0.25f, 0.5f, 0.75f, 1}));
}

}  // namespace
}  // namespace flow_test
