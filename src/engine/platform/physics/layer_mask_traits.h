#pragma once
// Layer masks in content: a list of layer names (["Block", "Surface"]) or the mask's bits as a number.

#include "platform/content/field_traits.h"
#include "platform/physics/layers.h"

namespace platform {

template <>
struct FieldTraits<LayerMask> {
  static constexpr bool kHasRemap = false;
  static void Read(LayerMask& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(LayerMask f, nlohmann::json& out);
};

}  // namespace platform
