#pragma once
// The 32 named layers every scene object sits on, masks of layers for queries, and the matrix of which
// layers collide. One table per process; main thread only.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class Layers {
 public:
  static constexpr int kCount = 32;

  /// The layer with this name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  /// The name of a layer; empty for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
  /// Names a layer (out-of-range layers are refused with a warning).
  static void SetName(int layer, std::string name);
  /// Whether colliders on these two layers meet (in both queries of the pair order).
  static bool Collides(int a, int b);
  /// Sets whether two layers collide; symmetric.
  static void SetCollides(int a, int b, bool collides);
  /// The bits of the layers that layer collides with.
  static uint32_t CollisionBits(int layer);
  /// Reads {"names": {"8": "UI", ...}, "ignore": [["Player", "UI"], ...]} over the built-in table.
  static void LoadFromJson(const nlohmann::json& json);
  /// Back to the built-in names, every pair colliding.
  static void Reset();
};

/// A set of layers, one bit each.
struct LayerMask {
  uint32_t bits = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t b) : bits(b) {}
  /// The mask of the named layers; an unknown name is warned about and left out.
  template <typename... Names>
  static LayerMask Of(Names... names) {
    LayerMask m;
    (m.Add(std::string_view(names)), ...);
    return m;
  }
  static constexpr LayerMask All() { return LayerMask(0xffffffffu); }
  static constexpr LayerMask Layer(int layer) {
    return layer >= 0 && layer < Layers::kCount ? LayerMask(1u << layer) : LayerMask();
  }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < Layers::kCount && (bits >> layer) & 1u;
  }
  /// Adds the named layer.
  void Add(std::string_view name);
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace platform
