/*
 * Keeps one process-wide table of layer names and of the layers that collide. Each layer has a
 * 32-bit row whose bit b stands for layer b, and SetCollides writes both rows of a pair to keep
 * the matrix symmetric. Name lookups, LoadFromJson and LayerMask::Add all go through this table,
 * so a rename affects later lookups but not masks already built.
 */
#include "platform/physics/layers.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {

struct LayerTable {
  std::array<std::string, Layers::kCount> names;
  std::array<uint32_t, Layers::kCount> collides;
  LayerTable() { Reset(); }
  void Reset() {
    static constexpr std::array<std::string_view, 10> kBuiltIn{
        "Default", "TransparentFX", "Ignore Raycast", "Block", "Player",
        "Button",  "Surface",       "Obstacle",       "UI",    "Effects"};
    for (int i = 0; i < Layers::kCount; ++i)
      names[i] = i < static_cast<int>(kBuiltIn.size()) ? std::string(kBuiltIn[i]) : std::string();
    collides.fill(0xffffffffu);
  }
};

// Built on first use, so calls made during static initialisation already find the built-in names.
LayerTable& Table() {
  static LayerTable table;
  return table;
}

bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }

int LayerFromJson(const nlohmann::json& v) {
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_string()) return Layers::NameToLayer(v.get<std::string>());
  return -1;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them,
  // layer 10 after a reset.
  if (name.empty()) return -1;
  const auto& names = Table().names;
  for (int i = 0; i < kCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  return InRange(layer) ? Table().names[layer] : std::string_view();
}

void Layers::SetName(int layer, std::string name) {
  if (!InRange(layer)) {
    Warning("layer " + std::to_string(layer) + " is out of range");
    return;
  }
  Table().names[layer] = std::move(name);
}

// The range checks come first because they guard both the array index and the shift.
bool Layers::Collides(int a, int b) { return InRange(a) && InRange(b) && (Table().collides[a] >> b) & 1u; }

void Layers::SetCollides(int a, int b, bool collides) {
  if (!InRange(a) || !InRange(b)) return;
  auto& m = Table().collides;
  if (collides) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    // For layers 3 and 6, row 3 loses 0x40 and row 6 loses 0x08.
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
}

uint32_t Layers::CollisionBits(int layer) { return InRange(layer) ? Table().collides[layer] : 0; }

void Layers::LoadFromJson(const nlohmann::json& json) {
  // Names are applied before the ignore pairs so that the pairs can use them. Loading merges into
  // the current table: names and pairs that the JSON leaves out keep their values.
  if (auto it = json.find("names"); it != json.end() && it->is_object())
    for (auto& [key, value] : it->items())
      if (value.is_string()) SetName(std::atoi(key.c_str()), value.get<std::string>());
  if (auto it = json.find("ignore"); it != json.end() && it->is_array())
    for (const auto& pair : *it) {
      // With the built-in names, [3, "Surface"] gives 3 and 6; an entry that isn't a pair becomes
      // -1 and is skipped with a warning.
      int a = pair.is_array() && pair.size() == 2 ? LayerFromJson(pair[0]) : -1;
      int b = pair.is_array() && pair.size() == 2 ? LayerFromJson(pair[1]) : -1;
      if (!InRange(a) || !InRange(b)) {
        Warning("layers: bad ignore pair " + pair.dump());
        continue;
      }
      SetCollides(a, b, false);
    }
}

void Layers::Reset() { Table().Reset(); }

void LayerMask::Add(std::string_view name) {
  int layer = Layers::NameToLayer(name);
  if (layer < 0) {
    Warning("unknown layer \"" + std::string(name) + "\"");
    return;
  }
  bits |= 1u << layer;
}

}  // namespace platform
