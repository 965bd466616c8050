#include "platform/tween/easing.h"

#include <cmath>

#include "platform/core/math.h"

namespace platform {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kElasticStep = 2 * kPi / 3;

// Families are laid out in threes (in, out, in-out) after Linear, in the order of In() below.
static_assert(static_cast<int>(Ease::InOutBounce) == 30 && static_cast<int>(Ease::InBack) == 22);

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  auto arc = [](float u, float top) { return n * u * u + top; };
  if (t < 2 / d) return arc(t - 1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(t - 2.25f / d, 0.9375f);
  return arc(t - 2.625f / d, 0.984375f);
}

// The "in" curve of each family; the "out" and "in-out" curves are its mirror images.
float In(int family, float t) {
  switch (family) {
    case 0:
      return 1 - std::cos(t * kPi / 2);
    case 1:
      return t * t;
    case 2:
      return t * t * t;
    case 3:
      return t * t * t * t;
    case 4:
      return t * t * t * t * t;
    case 5:
      return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case 6:
      return 1 - std::sqrt(1 - t * t);
    case 7:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case 8:
      return t <= 0 ? 0 : -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticStep);
    default:
      return 1 - OutBounce(1 - t);
  }
}

float Out(int family, float t) { return 1 - In(family, 1 - t); }

float InOut(int family, float t) { return t < 0.5f ? In(family, 2 * t) / 2 : 1 - In(family, 2 - 2 * t) / 2; }

}  // namespace

float Evaluate(Ease ease, float t) {
  // Exact ends, whatever the rounding of the curve.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  const int index = static_cast<int>(ease) - 1;
  const int family = index / 3;
  switch (index % 3) {
    case 0:
      return In(family, t);
    case 1:
      return Out(family, t);
    default:
      return InOut(family, t);
  }
}

}  // namespace platform
