/*
 * Pushes a colour theme into a renderer. Init sends each colour or texture through a small helper
 * that fetches the renderer's themed copy of the material and sets one property on it, then writes
 * the fog settings directly. The theme itself is only read, so one ColorSet can be applied to
 * several renderers.
 */
#include "flow/color_set.h"

#include <string_view>

#include "platform/content/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace game {

namespace {

void SetColor(platform::Renderer& renderer, const platform::Material* material, std::string_view property,
              platform::Rgba color) {
  // The null test comes first because ThemedMaterial takes a reference. A skipped material gets no
  // write here, so anything set on it earlier is not reset.
  if (material) renderer.ThemedMaterial(*material).SetColor(property, color);
}

void SetTexture(platform::Renderer& renderer, const platform::Material* material, std::string_view property,
                std::string_view texture) {
  // The texture is passed on as a string, and only the material is checked: an empty string still
  // reaches SetTexture.
  if (material) renderer.ThemedMaterial(*material).SetTexture(property, texture);
}

}  // namespace

void ColorSet::Init(platform::Renderer& renderer) const {
  SetColor(renderer, floorMaterial, "_BaseColor", floorColor);
  SetTexture(renderer, floorSideMaterial, "_BaseMap", floorSideTexture);
  SetColor(renderer, wallMaterial, "_BaseColor", wallColor);
  SetTexture(renderer, fenceMaterial, "_BaseMap", fenceTexture);
  SetTexture(renderer, crateMaterial, "_BaseMap", crateTexture);
  SetColor(renderer, enemyMaterial, "_BaseColor", enemyColor);
  SetColor(renderer, buildingMaterial, "_BaseColor", buildingColor);
  // This material's colour property is "_Color", unlike the "_BaseColor" of the others; the names
  // must match what each material's shader reads.
  SetColor(renderer, fogMaterial, "_Color", verticalFogColor);
  platform::RenderSettings& settings = renderer.settings();
  settings.fogColor = fogColor;
  // The default 20 and 60 turn the fog on, while 60 and 60 turn it off. Both states are written,
  // so a theme without fog also clears the fog of the one before it.
  settings.fog = fogEnd > fogStart;
  settings.fogStart = fogStart;
  settings.fogEnd = fogEnd;
}

// Fields load under these strings, so renaming one here means changing the data that uses it.
void ColorSet::Reflect(platform::TypeBuilder<ColorSet>& t) {
  t.Field("floorColor", &ColorSet::floorColor)
      .Field("floorSideTexture", &ColorSet::floorSideTexture)
      .Field("wallColor", &ColorSet::wallColor)
      .Field("fenceTexture", &ColorSet::fenceTexture)
      .Field("crateTexture", &ColorSet::crateTexture)
      .Field("enemyColor", &ColorSet::enemyColor)
      .Field("fogColor", &ColorSet::fogColor)
      .Field("verticalFogColor", &ColorSet::verticalFogColor)
      .Field("buildingColor", &ColorSet::buildingColor)
      .Field("fogStart", &ColorSet::fogStart)
      .Field("fogEnd", &ColorSet::fogEnd)
      .Field("wallMaterial", &ColorSet::wallMaterial)
      .Field("floorMaterial", &ColorSet::floorMaterial)
      .Field("floorSideMaterial", &ColorSet::floorSideMaterial)
      .Field("enemyMaterial", &ColorSet::enemyMaterial)
      .Field("fenceMaterial", &ColorSet::fenceMaterial)
      .Field("crateMaterial", &ColorSet::crateMaterial)
      .Field("buildingMaterial", &ColorSet::buildingMaterial)
      .Field("fogMaterial", &ColorSet::fogMaterial)
      .Field("backgroundCityMaterial", &ColorSet::backgroundCityMaterial);
}

}  // namespace game
