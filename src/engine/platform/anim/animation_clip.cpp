/*
 * Converts keyframed curves and events between JSON and memory, and samples the curves at a given
 * time. A curve is read through ReadRecord into ReadKeys, which checks each key and stores it
 * ready for sampling, with a quaternion prepared for rotations. Sample and SampleRotation both use
 * Find to pick a key and an eased fraction, and Find depends on the strictly increasing times that
 * ReadKeys enforces.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <array>

#include "platform/anim/anim_json.h"
#include "platform/content/field_json.h"
#include "platform/content/type_registry.h"

namespace platform {
namespace {

// Both name lists must keep the order of their enums: reading casts the index of a name to the
// enum, and writing indexes the list with the enum value.
constexpr std::array<std::string_view, 5> kPropertyNames{"position", "rotation", "scale", "alpha", "color"};
constexpr std::array<std::string_view, 3> kEaseNames{"linear", "smooth", "step"};

// Returns the index of the matching name. A value that is not a string skips the search and ends
// in the same failure as an unknown name, with a message such as "expected one of linear, smooth,
// step".
template <size_t N>
int32_t ReadName(const nlohmann::json& v, LoadContext& ctx, const std::array<std::string_view, N>& names) {
  if (v.is_string())
    for (size_t i = 0; i < N; ++i)
      if (names[i] == v.get<std::string>()) return static_cast<int32_t>(i);
  std::string list;
  for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  ctx.Fail("expected one of " + list);
  return 0;
}

/// How many numbers follow the time in a key of this property: {min, max}.
std::pair<size_t, size_t> ValueCount(AnimProperty p) {
  if (p == AnimProperty::Alpha) return {1, 1};
  if (p == AnimProperty::Color) return {3, 4};
  return {3, 3};
}

void ReadKeys(AnimationCurve& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_array() || v.empty()) ctx.Fail("expected an array of keys [time, values...]");
  auto [lo, hi] = ValueCount(f.property);
  f.keys.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.Push(std::to_string(i));
    const nlohmann::json& k = v[i];
    if (!k.is_array() || k.size() < lo + 1 || k.size() > hi + 1)
      ctx.Fail("expected [time, " + std::to_string(lo) + (lo == hi ? "" : " or " + std::to_string(hi)) +
               " numbers]");
    // Slot 0 is the time and slots 1 to 4 are the value. The last slot starts at 1 so that a
    // colour key with only three numbers gets an alpha of 1.
    float numbers[5] = {0, 0, 0, 0, 1};
    detail::ReadFloats(numbers, k, ctx, lo + 1);
    AnimationKey key;
    key.time = numbers[0];
    std::copy(numbers + 1, numbers + 5, key.value.v);
    // An alpha key has one number, which lands in the first component; copying it to the fourth
    // puts it where a colour keeps its alpha too.
    if (f.property == AnimProperty::Alpha) key.value.v[3] = key.value.v[0];
    if (f.property == AnimProperty::Rotation)
      key.rotation = Quat::Euler({numbers[1], numbers[2], numbers[3]});
    // Equal times are refused as well as decreasing ones, because Find divides by the gap between
    // neighbouring keys.
    if (!f.keys.empty() && key.time <= f.keys.back().time) ctx.Fail("expected keys in increasing time");
    f.keys.push_back(key);
    ctx.Pop();
  }
}

// Maps a linear fraction to an eased one. Smooth turns 0.25 into 0.15625 and leaves 0, 0.5 and 1
// as they are; Step stays at 0, which holds the earlier key until the next one is reached.
float Ease(AnimEase e, float t) {
  if (e == AnimEase::Step) return 0;
  if (e == AnimEase::Smooth) return t * t * (3 - 2 * t);
  return t;
}

}  // namespace

size_t AnimationCurve::Find(float t, float& fraction) const {
  fraction = 0;
  // Times outside the keys, and curves with a single key, give an end key with fraction 0, so
  // callers do not touch a following key that does not exist.
  if (keys.size() < 2 || t <= keys.front().time) return 0;
  if (t >= keys.back().time) return keys.size() - 1;
  // Finds the first key later than t, so the key before it is the one to start from. With keys at
  // 0, 0.1 and 0.3, t = 0.2 finds index 2, giving i = 1 and a linear fraction of 0.5.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const AnimationKey& k) { return time < k.time; });
  const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
  fraction = Ease(ease, (t - keys[i].time) / (keys[i + 1].time - keys[i].time));
  return i;
}

AnimValue AnimationCurve::Sample(float t) const {
  float f = 0;
  const size_t i = Find(t, f);
  // Fraction 0 must return here, since i may be the last key and i + 1 would then be past the end.
  if (f == 0) return keys[i].value;
  AnimValue out;
  for (int c = 0; c < 4; ++c)
    out.v[c] = keys[i].value.v[c] + (keys[i + 1].value.v[c] - keys[i].value.v[c]) * f;
  return out;
}

Quat AnimationCurve::SampleRotation(float t) const {
  float f = 0;
  const size_t i = Find(t, f);
  return f == 0 ? keys[i].rotation : Slerp(keys[i].rotation, keys[i + 1].rotation, f);
}

void FieldTraits<AnimationCurve>::Read(AnimationCurve& f, const nlohmann::json& v, LoadContext& ctx) {
  const char* what = "a curve {\"path\", \"property\", \"ease\", \"keys\"}";
  // The property decides the shape of the keys, so it is read first.
  if (v.is_object() && v.contains("property")) {
    ctx.Push("property");
    f.property = static_cast<AnimProperty>(ReadName(v["property"], ctx, kPropertyNames));
    ctx.Pop();
  }
  // "property" is listed as known and required but has no branch below, as it has been read
  // already. The JSON object iterates its keys in sorted order, so "keys" comes before "property"
  // here.
  anim_json::ReadRecord(v, ctx, what, {"path", "property", "ease", "keys"}, {"property", "keys"},
                        [&](std::string_view key, const nlohmann::json& val) {
                          if (key == "path") FieldTraits<std::string>::Read(f.path, val, ctx);
                          if (key == "ease") f.ease = static_cast<AnimEase>(ReadName(val, ctx, kEaseNames));
                          if (key == "keys") ReadKeys(f, val, ctx);
                        });
}

void FieldTraits<AnimationCurve>::Write(const AnimationCurve& f, nlohmann::json& out) {
  nlohmann::json keys = nlohmann::json::array();
  // Writes the largest count the property allows, so a colour read with three numbers is written
  // with four. Rotations are written from the stored Euler numbers, not from the quaternion.
  const size_t n = ValueCount(f.property).second;
  for (const AnimationKey& k : f.keys) {
    nlohmann::json key = {k.time};
    for (size_t c = 0; c < n; ++c) key.push_back(k.value.v[c]);
    keys.push_back(key);
  }
  out = {{"path", f.path},
          {"property", kPropertyNames[static_cast<size_t>(f.property)]},
          {"ease", kEaseNames[static_cast<size_t>(f.ease)]},
          {"keys", keys}};
}

void FieldTraits<AnimationEvent>::Read(AnimationEvent& f, const nlohmann::json& v, LoadContext& ctx) {
  anim_json::ReadRecord(v, ctx, "an event {\"time\", \"method\", \"path\", \"arg\"}",
                        {"time", "method", "path", "arg"}, {"time", "method"},
                        [&](std::string_view key, const nlohmann::json& val) {
                          if (key == "time") FieldTraits<float>::Read(f.time, val, ctx);
                          if (key == "method") FieldTraits<std::string>::Read(f.method, val, ctx);
                          if (key == "path") FieldTraits<std::string>::Read(f.path, val, ctx);
                          if (key != "arg") return;
                          // The integer test comes before the general number test, which is also
                          // true for integers: 3 is stored as an int32_t and 3.5 as a float.
                          if (val.is_boolean())
                            f.arg.value = val.get<bool>();
                          else if (val.is_number_integer())
                            f.arg.value = static_cast<int32_t>(val.get<int64_t>());
                          else if (val.is_number())
                            f.arg.value = detail::ReadFloat(val, ctx);
                          else if (val.is_string())
                            f.arg.value = val.get<std::string>();
                          else
                            ctx.Fail("expected a number, true or false, or a string");
                        });
}

void FieldTraits<AnimationEvent>::Write(const AnimationEvent& f, nlohmann::json& out) {
  nlohmann::json e = {{"time", f.time}, {"method", f.method}};
  if (!f.path.empty()) e["path"] = f.path;
  // An event without an argument holds monostate and gets no "arg" key, just as an empty path is
  // left out.
  std::visit(
      [&](const auto& x) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) e["arg"] = x;
      },
      f.arg.value);
  out = e;
}

float AnimationClip::Duration() const {
  float last = 0;
  for (const AnimationCurve& c : curves) last = std::max(last, c.keys.empty() ? 0.0f : c.keys.back().time);
  // A positive length wins over the keys. With length 0 and a last key at 0.3 the result is 0.3;
  // with no keys either it is 0.001.
  return std::max(length > 0 ? length : last, 1e-3f);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
  t.Field("length", &AnimationClip::length)
      .Field("loop", &AnimationClip::loop)
      .Field("curves", &AnimationClip::curves)
      .Field("events", &AnimationClip::events);
}

}  // namespace platform
