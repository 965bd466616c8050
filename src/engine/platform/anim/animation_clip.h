#pragma once
// A clip: keyframed curves on objects under the animated one, and events that call bindable methods.
// Content (assets/anim/NAME.json):
//   {"type": "AnimationClip", "fields": {"length": 0.3, "loop": false,
//    "curves": [{"path": "Model", "property": "scale", "ease": "smooth",
//                "keys": [[0, 1, 1, 1], [0.1, 1.2, 0.8, 1.2], [0.3, 1, 1, 1]]}],
//    "events": [{"time": 0.3, "method": "OnFadeEnd"}]}}
// path: a slash path of child names from the animated object ("" for itself). property: "position",
// "rotation" (Euler degrees, turned along the shortest arc between keys) and "scale" (local, 3
// numbers), "alpha" (1 number: a CanvasGroup's, else a UiImage's or TextLabel's colour alpha) or
// "color" (3 or 4 numbers: a UiImage's, TextLabel's or MeshRenderer's colour). ease: "linear"
// (default), "smooth" (eased in and out between keys) or "step". Keys are [time, values...] in
// increasing time; before the first and after the last key the curve holds.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/data_asset.h"
#include "platform/content/field_traits.h"
#include "platform/core/math.h"
#include "platform/scene/arg.h"

namespace platform {

template <typename T>
class TypeBuilder;

enum class AnimProperty : int32_t { Position, Rotation, Scale, Alpha, Color };
enum class AnimEase : int32_t { Linear, Smooth, Step };

/// A value of up to four numbers (a position, Euler angles, a scale, an alpha or a colour).
struct AnimValue {
  float v[4] = {0, 0, 0, 1};
};

struct AnimationKey {
  float time = 0;
  AnimValue value;
  Quat rotation;  // for rotation curves, the value as a rotation
};

struct AnimationCurve {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  AnimEase ease = AnimEase::Linear;
  std::vector<AnimationKey> keys;

  /// The value at time t in seconds (rotation curves: use SampleRotation).
  AnimValue Sample(float t) const;
  Quat SampleRotation(float t) const;

 private:
  /// The key before t and the eased fraction towards the next one.
  size_t Find(float t, float& fraction) const;
};

struct AnimationEvent {
  float time = 0;
  std::string path;
  std::string method;
  Arg arg;
};

template <>
struct FieldTraits<AnimationCurve> {
  static constexpr bool kHasRemap = false;
  static void Read(AnimationCurve& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(const AnimationCurve& f, nlohmann::json& out);
};

template <>
struct FieldTraits<AnimationEvent> {
  static constexpr bool kHasRemap = false;
  static void Read(AnimationEvent& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(const AnimationEvent& f, nlohmann::json& out);
};

class AnimationClip : public DataAsset {
 public:
  /// Seconds of one play; 0 means up to the last key.
  float length = 0;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;

  /// Seconds of one play (at least a tiny span, so normalised times stay finite).
  float Duration() const;

  static void Reflect(TypeBuilder<AnimationClip>& t);
};

}  // namespace platform
