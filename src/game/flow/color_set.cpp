#include "flow/color_set.h"

#include <string_view>

#include "platform/content/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/host.h"

namespace game {

namespace {

// Content hands materials out read-only so that renderers copy before they change one; a theme is the
// one writer that means to change the shared asset itself.
void SetColor(const platform::Material* material, std::string_view property, platform::Rgba color) {
  if (material) const_cast<platform::Material*>(material)->SetColor(property, color);
}

void SetTexture(const platform::Material* material, std::string_view property, std::string_view texture) {
  if (material) const_cast<platform::Material*>(material)->SetTexture(property, texture);
}

}  // namespace

void ColorSet::Init() const {
  SetColor(floorMaterial, "_BaseColor", floorColor);
  SetTexture(floorSideMaterial, "_BaseMap", floorSideTexture);
  SetColor(wallMaterial, "_BaseColor", wallColor);
  SetTexture(fenceMaterial, "_BaseMap", fenceTexture);
  SetTexture(crateMaterial, "_BaseMap", crateTexture);
  SetColor(enemyMaterial, "_BaseColor", enemyColor);
  SetColor(buildingMaterial, "_BaseColor", buildingColor);
  SetColor(fogMaterial, "_Color", verticalFogColor);
  // The fog belongs to the running host; a theme applied with none (a tool, a test) has no fog to set.
  if (!platform::Host::Exists()) return;
  platform::RenderSettings& settings = platform::Host::Current().renderer().settings();
  settings.fogColor = fogColor;
  settings.fog = fogEnd > fogStart;
  settings.fogStart = fogStart;
  settings.fogEnd = fogEnd;
}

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
