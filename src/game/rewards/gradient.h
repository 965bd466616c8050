#pragma once
// A colour gradient over 0..1: colour keys (alpha included) blended linearly between neighbours, held
// at the first and last key beyond them. In content, a list of keys in time order:
//   [{"time": 0, "color": [1, 0.4, 0.2]}, {"time": 1, "color": [0.3, 0.5, 1, 1]}]

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/content/field_traits.h"
#include "platform/core/math.h"

namespace game {

struct GradientKey {
  float time = 0;
  platform::Rgba color;
};

struct Gradient {
  std::vector<GradientKey> keys;

  /// The colour at t; opaque white without keys.
  platform::Rgba Evaluate(float t) const;
};

}  // namespace game

template <>
struct platform::FieldTraits<game::Gradient> {
  static constexpr bool kHasRemap = false;
  static void Read(game::Gradient& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(const game::Gradient& f, nlohmann::json& out);
};
