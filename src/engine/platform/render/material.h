#pragma once
// A surface description: colours and a base texture by property name ("_BaseColor", "_Color",
// "_EmissionColor", "_BaseMap"). Loaded materials are shared and never changed; a renderer that
// changes its colours works on its own copy (MeshRenderer::material()).

#include <string>
#include <string_view>

#include "platform/content/data_asset.h"
#include "platform/core/math.h"

namespace platform {

template <typename T>
class TypeBuilder;

class Material : public DataAsset {
 public:
  std::string name;
  Rgba baseColor = {1, 1, 1, 1};      // "_BaseColor"
  Rgba color = {1, 1, 1, 1};          // "_Color"
  Rgba emissionColor = {0, 0, 0, 1};  // "_EmissionColor"
  std::string baseMap;                // "_BaseMap": texture name, "" for none

  /// Sets a colour property; an unknown name is refused with a warning.
  void SetColor(std::string_view property, Rgba value);
  /// The colour property's value; black for an unknown name (with a warning).
  Rgba GetColor(std::string_view property) const;
  /// Sets a texture property; an unknown name is refused with a warning.
  void SetTexture(std::string_view property, std::string_view texture);
  /// The texture property's value; "" for an unknown name.
  const std::string& GetTexture(std::string_view property) const;
  /// Whether the material has a colour or texture property of this name.
  static bool HasProperty(std::string_view property);

  static void Reflect(TypeBuilder<Material>& t);

 private:
  Rgba* ColorSlot(std::string_view property);
};

}  // namespace platform
