/*
 * Answers whether a controller lists a given state, bool or trigger, and converts its layers to
 * and from JSON. All the name checks go through one linear search, which needs an exact match,
 * case included.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/content/type_registry.h"

namespace platform {
namespace {
bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

bool AnimatorLayer::HasState(std::string_view state) const { return Contains(states, state); }

void FieldTraits<AnimatorLayer>::Read(AnimatorLayer& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_object()) ctx.Fail("expected an object with name and states");
  // A key that is absent leaves its field as it was, so {"name": "Base"} alone doesn't touch
  // states.
  for (auto& [key, val] : v.items()) {
    // Pushed before the value is read and popped after, so that a failure inside it is reported
    // under this key.
    ctx.Push(key);
    if (key == "name")
      FieldTraits<std::string>::Read(f.name, val, ctx);
    else if (key == "states")
      FieldTraits<std::vector<std::string>>::Read(f.states, val, ctx);
    else
      ctx.Fail("unknown key (expected name or states)");
    ctx.Pop();
  }
}

nlohmann::json FieldTraits<AnimatorLayer>::Write(const AnimatorLayer& f) {
  return {{"name", f.name}, {"states", f.states}};
}

bool AnimatorController::HasBool(std::string_view name) const { return Contains(bools, name); }
bool AnimatorController::HasTrigger(std::string_view name) const { return Contains(triggers, name); }

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.Field("layers", &AnimatorController::layers)
      .Field("bools", &AnimatorController::bools)
      .Field("triggers", &AnimatorController::triggers);
}

}  // namespace platform
