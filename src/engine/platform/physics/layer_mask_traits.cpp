/*
 * Reads a mask from raw bits or layer names and writes names where it can. Both directions use the
 * current Layers table, so renaming a layer changes what a list of names means.
 */
#include "platform/physics/layer_mask_traits.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

void FieldTraits<LayerMask>::Read(LayerMask& f, const nlohmann::json& v, LoadContext& ctx) {
  if (v.is_number_unsigned() && v.get<uint64_t>() <= UINT32_MAX) {
    f = LayerMask(static_cast<uint32_t>(v.get<uint64_t>()));
    return;
  }
  if (!v.is_array()) ctx.Fail("expected a list of layer names or a 32-bit mask");
  LayerMask mask;
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.Push(std::to_string(i));
    const int layer = v[i].is_string() ? Layers::NameToLayer(v[i].get<std::string>()) : -1;
    if (layer < 0) ctx.Fail("expected a layer name");
    // With the built-in names, "Block" (3) and "Surface" (6) give 0x08 | 0x40 = 0x48; a repeated
    // name changes nothing.
    mask.bits |= 1u << layer;
    ctx.Pop();
  }
  f = mask;
}

void FieldTraits<LayerMask>::Write(LayerMask f, nlohmann::json& out) {
  nlohmann::json names = nlohmann::json::array();
  for (int layer = 0; layer < Layers::kCount; ++layer) {
    if (!f.Contains(layer)) continue;
    // A layer without a name can only be written as bits.
    if (Layers::LayerToName(layer).empty()) {
      // One nameless layer turns the whole mask into a number, dropping the names gathered so far.
      out = f.bits;
      return;
    }
    names.push_back(std::string(Layers::LayerToName(layer)));
  }
  out = std::move(names);
}

}  // namespace platform
