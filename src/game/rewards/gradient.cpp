/*
 * Evaluates colour keys and converts them to and from JSON. Evaluate walks the keys from the front
 * and relies on their time order, which Read checks.
 */
#include "rewards/gradient.h"

#include <string>

#include "platform/content/field_json.h"

namespace game {

namespace {

platform::Rgba Lerp(platform::Rgba a, platform::Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

platform::Rgba Gradient::Evaluate(float t) const {
  if (keys.empty()) return {1, 1, 1, 1};
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const GradientKey& a = keys[i - 1];
    const GradientKey& b = keys[i];
    // The first key at or after t closes the interval. With keys at 0.2 and 0.6, t = 0.3 lies a
    // quarter of the way between them.
    if (t > b.time) continue;
    const float span = b.time - a.time;
    // Two keys at one time make a hard edge: with both at 0.5, t = 0.5 takes the first one's
    // colour and a larger t blends from the second.
    return span > 0 ? Lerp(a.color, b.color, (t - a.time) / span) : b.color;
  }
  return keys.back().color;
}

}  // namespace game

namespace platform {

void FieldTraits<game::Gradient>::Read(game::Gradient& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_array()) ctx.Fail("expected a list of gradient keys");
  f.keys.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.Push(std::to_string(i));
    const nlohmann::json& key = v[i];
    // With both names present, a size of 2 rules out extra members.
    if (!key.is_object() || !key.contains("time") || !key.contains("color") || key.size() != 2)
      ctx.Fail("expected a key with time and color");
    game::GradientKey k;
    ctx.Push("time");
    k.time = detail::ReadFloat(key["time"], ctx);
    if (k.time < 0 || k.time > 1 || (!f.keys.empty() && k.time < f.keys.back().time))
      ctx.Fail("expected a time in 0..1, not before the previous key's");
    ctx.Pop();
    ctx.Push("color");
    FieldTraits<Rgba>::Read(k.color, key["color"], ctx);
    ctx.Pop();
    f.keys.push_back(k);
    ctx.Pop();
  }
}

void FieldTraits<game::Gradient>::Write(const game::Gradient& f, nlohmann::json& out) {
  nlohmann::json list = nlohmann::json::array();
  for (const game::GradientKey& k : f.keys)
    list.push_back({{"time", k.time}, {"color", WriteField(k.color)}});
  out = list;
}

}  // namespace platform
