/*
 * Checks that a material's properties can be reached by name and that renderers keep their changes
 * to themselves. The first tests work on a bare Material; the later ones give renderers a shared
 * material and then edit through material(), which hands out a private copy, while
 * sharedMaterial() goes on naming the original.
 */
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace platform {
namespace {

constexpr Rgba kRed = {1, 0, 0, 1};
constexpr Rgba kBlue = {0, 0, 1, 1};

TEST(MaterialTest, EachColourPropertyReadsBackWhatWasSet) {
  struct Case {
    const char* property;
    // The member pointer ties each name to its field. Without it, a name that wrote and read the
    // same wrong field would still pass.
    Rgba Material::*field;
  } cases[] = {{"_BaseColor", &Material::baseColor},
               {"_Color", &Material::color},
               {"_EmissionColor", &Material::emissionColor}};
  for (const Case& c : cases) {
    Material m;
    m.SetColor(c.property, kRed);
    EXPECT_EQ(m.GetColor(c.property), kRed) << c.property;
    EXPECT_EQ(m.*c.field, kRed) << c.property;
  }
}

TEST(MaterialTest, UnknownPropertiesAreRefusedAndChangeNothing) {
  Material m;
  Material before = m;
  m.SetColor("_Tint", kRed);
  // "_Color" is a real property but holds a colour, so setting a texture under it must change
  // nothing.
  m.SetTexture("_Color", "stone");
  EXPECT_FALSE(Material::HasProperty("_Tint"));
  EXPECT_TRUE(Material::HasProperty("_BaseMap"));
  // Reading an unknown colour gives opaque black.
  EXPECT_EQ(m.GetColor("_Tint"), (Rgba{0, 0, 0, 1}));
  EXPECT_EQ(m.baseColor, before.baseColor);
  EXPECT_EQ(m.color, before.color);
  EXPECT_EQ(m.baseMap, "");
  m.SetTexture("_BaseMap", "stone");
  EXPECT_EQ(m.GetTexture("_BaseMap"), "stone");
}

TEST(MaterialTest, RendererChangesItsOwnCopyNeverTheSharedMaterial) {
  Material shared;
  shared.baseColor = kBlue;
  MeshRenderer a, b;
  a.SetSharedMaterial(&shared);
  b.SetSharedMaterial(&shared);
  a.material().SetColor("_BaseColor", kRed);
  EXPECT_EQ(shared.baseColor, kBlue);
  EXPECT_EQ(a.drawnMaterial()->baseColor, kRed);
  // b never called material(), so it still draws the shared object itself and not an equal copy.
  EXPECT_EQ(b.drawnMaterial(), &shared);
  EXPECT_EQ(a.sharedMaterial(), &shared);
  // The copy starts from the shared material and is kept: a second access sees the change.
  EXPECT_EQ(a.material().color, shared.color);
  EXPECT_EQ(a.material().baseColor, kRed);
}

TEST(MaterialTest, CopyOfARendererGetsAnOwnMaterialOfItsOwn) {
  Material shared;
  SkinnedMeshRenderer a;
  a.SetSharedMaterial(&shared);
  a.material().SetColor("_Color", kRed);
  // The copy is made after a has its own material. If both renderers pointed to that one material,
  // the blue set through b would also show in a.
  SkinnedMeshRenderer b(a);
  b.material().SetColor("_Color", kBlue);
  EXPECT_EQ(a.material().color, kRed);
  EXPECT_EQ(b.material().color, kBlue);
  EXPECT_EQ(b.sharedMaterial(), &shared);
}

}  // namespace
}  // namespace platform
