/*
 * Maps property names to a material's colour and texture fields. Colour reads and writes share one
 * lookup, ColorSlot, while the single texture name is compared directly. Unknown names change
 * nothing and, except in GetTexture and HasProperty, log a warning.
 */
#include "platform/render/material.h"

#include <string>

#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace platform {
namespace {
constexpr std::string_view kBaseColor = "_BaseColor";
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr std::string_view kBaseMap = "_BaseMap";

void WarnUnknown(std::string_view property) { Warning("Material: no property " + std::string(property)); }
}  // namespace

// Returns nullptr for anything that is not a colour, "_BaseMap" included, so callers must test the
// result.
Rgba* Material::ColorSlot(std::string_view property) {
  if (property == kBaseColor) return &baseColor;
  if (property == kColor) return &color;
  if (property == kEmissionColor) return &emissionColor;
  return nullptr;
}

void Material::SetColor(std::string_view property, Rgba value) {
  if (Rgba* slot = ColorSlot(property))
    *slot = value;
  else
    WarnUnknown(property);
}

Rgba Material::GetColor(std::string_view property) const {
  // ColorSlot is non-const because SetColor writes through its pointer; here the slot is only
  // read, so the cast changes nothing.
  if (const Rgba* slot = const_cast<Material*>(this)->ColorSlot(property)) return *slot;
  WarnUnknown(property);
  return {0, 0, 0, 1};
}

void Material::SetTexture(std::string_view property, std::string_view texture) {
  if (property == kBaseMap)
    baseMap.assign(texture);
  else
    WarnUnknown(property);
}

const std::string& Material::GetTexture(std::string_view property) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  return property == kBaseMap ? baseMap : kNone;
}

bool Material::HasProperty(std::string_view property) {
  // Must list the same names as ColorSlot and the texture functions; a property added there has to
  // be added here too.
  return property == kBaseColor || property == kColor || property == kEmissionColor || property == kBaseMap;
}

void Material::Reflect(TypeBuilder<Material>& t) {
  t.Field("name", &Material::name)
      .Field("baseColor", &Material::baseColor)
      .Field("color", &Material::color)
      .Field("emissionColor", &Material::emissionColor)
      .Field("baseMap", &Material::baseMap);
}

}  // namespace platform
