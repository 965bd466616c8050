#pragma once
// Easing curves: pure functions from linear progress (0..1) to eased progress. Every curve gives 0 at 0
// and 1 at 1; Back and Elastic leave 0..1 on the way.

#include <array>
#include <cstddef>
#include <string_view>

namespace platform {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The engine's default curve: every tween uses it unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress of curve ease at linear progress t; t is clamped to 0..1.
float Evaluate(Ease ease, float t);

template <typename E>
struct EnumNames;

/// Member names in enum order, so content and the state dump name curves as the code does.
template <>
struct EnumNames<Ease> {
  // clang-format off
  static constexpr std::array<std::string_view, 31> kNames{
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
  };
  // clang-format on
};
static_assert(EnumNames<Ease>::kNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1,
              "every curve has a name");

}  // namespace platform
