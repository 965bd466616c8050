#pragma once
// Easing curves: pure functions from linear progress (0..1) to eased progress. Every curve gives 0 at 0
// and 1 at 1; Back and Elastic leave 0..1 on the way.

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

}  // namespace platform
