#pragma once
// A level's colour theme: colours and textures for the renderer's themed copies of the shared materials
// they belong to, and the scene's fog. A themed copy recolours everything drawn with its material; the
// loaded material itself is never written.

#include <string>

#include "platform/content/data_asset.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"

namespace platform {
class Material;
class Renderer;
}  // namespace platform

namespace game {

class ColorSet : public platform::DataAsset {
 public:
  /// Applies the theme to what this renderer draws; a material left unset is skipped, the others are
  /// still themed.
  void Init(platform::Renderer& renderer) const;

  platform::Rgba floorColor;
  std::string floorSideTexture;
  platform::Rgba wallColor;
  std::string fenceTexture;
  std::string crateTexture;
  platform::Rgba enemyColor;
  platform::Rgba fogColor;
  platform::Rgba verticalFogColor;
  platform::Rgba buildingColor;
  /// Distances from the camera where the fog starts and where it hides everything. An end not past
  /// the start leaves the fog off (a theme that wants a sharp horizon).
  float fogStart = 20;
  float fogEnd = 60;
  const platform::Material* wallMaterial = nullptr;
  const platform::Material* floorMaterial = nullptr;
  const platform::Material* floorSideMaterial = nullptr;
  const platform::Material* enemyMaterial = nullptr;
  const platform::Material* fenceMaterial = nullptr;
  const platform::Material* crateMaterial = nullptr;
  const platform::Material* buildingMaterial = nullptr;
  const platform::Material* fogMaterial = nullptr;
  const platform::Material* backgroundCityMaterial = nullptr;

  static void Reflect(platform::TypeBuilder<ColorSet>& t);
};

}  // namespace game
