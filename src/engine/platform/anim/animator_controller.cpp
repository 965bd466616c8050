/*
 * Reads, checks and writes the layers of an animator controller, and answers lookups by state and
 * parameter name. A layer is read in two passes: ReadRecord fills its states and transitions
 * through ReadList, then CheckTransitionStates confirms that the transitions name states of that
 * layer. Errors carry their place in the JSON through the Push and Pop calls on the load context,
 * which must stay paired.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/anim/anim_json.h"
#include "platform/content/field_json.h"
#include "platform/content/quoted.h"
#include "platform/content/type_registry.h"

namespace platform {
namespace {
bool Contains(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void ReadState(AnimatorState& s, const nlohmann::json& v, LoadContext& ctx) {
  // The short form is a bare name and leaves clip and speed at their defaults; the writer uses the
  // same form for such states.
  if (v.is_string()) {
    s.name = v.get<std::string>();
    return;
  }
  anim_json::ReadRecord(v, ctx, "a state name or {\"name\", \"clip\", \"speed\"}", {"name", "clip", "speed"},
                        {"name"}, [&](std::string_view key, const nlohmann::json& val) {
                          if (key == "name") FieldTraits<std::string>::Read(s.name, val, ctx);
                          if (key == "clip") FieldTraits<const AnimationClip*>::Read(s.clip, val, ctx);
                          if (key == "speed") FieldTraits<float>::Read(s.speed, val, ctx);
                        });
}

void ReadTransition(AnimatorTransition& t, const nlohmann::json& v, LoadContext& ctx) {
  anim_json::ReadRecord(v, ctx, "a transition {\"from\", \"to\", \"trigger\" or \"bool\", ...}",
                        {"from", "to", "trigger", "bool", "value", "exitTime", "duration"}, {"to"},
                        [&](std::string_view key, const nlohmann::json& val) {
                          if (key == "from") FieldTraits<std::string>::Read(t.from, val, ctx);
                          if (key == "to") FieldTraits<std::string>::Read(t.to, val, ctx);
                          if (key == "trigger") FieldTraits<std::string>::Read(t.trigger, val, ctx);
                          if (key == "bool") FieldTraits<std::string>::Read(t.boolName, val, ctx);
                          if (key == "value") FieldTraits<bool>::Read(t.value, val, ctx);
                          if (key == "exitTime") FieldTraits<float>::Read(t.exitTime, val, ctx);
                          if (key == "duration") FieldTraits<float>::Read(t.duration, val, ctx);
                        });
  // These checks need the whole record, so they run after it has been read. A transition may
  // combine an exitTime with a trigger or a bool, but not a trigger with a bool.
  if (!t.trigger.empty() && !t.boolName.empty()) ctx.Fail("a transition takes a trigger or a bool, not both");
  // A negative exitTime counts as none. Without a trigger or a bool as well, the transition would
  // have no condition at all.
  if (t.trigger.empty() && t.boolName.empty() && t.exitTime < 0)
    ctx.Fail("a transition needs a trigger, a bool or an exitTime");
}

template <typename T, typename F>
void ReadList(std::vector<T>& out, const nlohmann::json& v, LoadContext& ctx, F&& read) {
  if (!v.is_array()) ctx.Fail("expected an array");
  // Replaces earlier contents with default elements, so keys absent from an entry keep the
  // defaults of T. An empty array gives an empty list.
  out.assign(v.size(), T{});
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.Push(std::to_string(i));
    read(out[i], v[i], ctx);
    ctx.Pop();
  }
}

void CheckTransitionStates(const AnimatorLayer& f, LoadContext& ctx) {
  for (size_t i = 0; i < f.transitions.size(); ++i) {
    const AnimatorTransition& t = f.transitions[i];
    // The reading pass has already popped its path, so the list name and index are pushed again to
    // make an error point at the transition concerned.
    ctx.Push("transitions");
    ctx.Push(std::to_string(i));
    // "any" is a wildcard only as a source. As a target it must be the name of a real state, like
    // other targets.
    if (t.from != "any" && !f.HasState(t.from)) ctx.Fail("no state " + Quoted(t.from) + " in the layer");
    if (!f.HasState(t.to)) ctx.Fail("no state " + Quoted(t.to) + " in the layer");
    ctx.Pop();
    ctx.Pop();
  }
}

}  // namespace

// Returns the index of the first match, so with duplicate names the later states cannot be reached
// by name; -1 means there is none.
int AnimatorLayer::FindState(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

bool AnimatorLayer::HasState(std::string_view state) const { return FindState(state) >= 0; }

void FieldTraits<AnimatorLayer>::Read(AnimatorLayer& f, const nlohmann::json& v, LoadContext& ctx) {
  // No key is required, so a layer may leave out its states, but a transition in such a layer then
  // fails the check below.
  anim_json::ReadRecord(v, ctx, "an object with name and states", {"name", "states", "transitions"}, {},
                        [&](std::string_view key, const nlohmann::json& val) {
                          if (key == "name") FieldTraits<std::string>::Read(f.name, val, ctx);
                          if (key == "states") ReadList(f.states, val, ctx, ReadState);
                          if (key == "transitions") ReadList(f.transitions, val, ctx, ReadTransition);
                        });
  // Runs once both lists are filled, so the check does not depend on the order of the keys.
  CheckTransitionStates(f, ctx);
}

void FieldTraits<AnimatorLayer>::Write(const AnimatorLayer& f, nlohmann::json& out) {
  nlohmann::json states = nlohmann::json::array();
  for (const AnimatorState& s : f.states) {
    // Only a state with no clip and speed 1 is written as a bare name. One with speed 2 and no
    // clip takes the object form, so its speed is not lost.
    if (!s.clip && s.speed == 1) {
      states.push_back(s.name);
      continue;
    }
    states.push_back(
        {{"name", s.name}, {"clip", WriteField(s.clip)}, {"speed", s.speed}});
  }
  nlohmann::json transitions = nlohmann::json::array();
  for (const AnimatorTransition& t : f.transitions) {
    nlohmann::json e = {{"from", t.from}, {"to", t.to}, {"exitTime", t.exitTime}, {"duration", t.duration}};
    if (!t.trigger.empty()) e["trigger"] = t.trigger;
    // The comma keeps both assignments under the one condition, so "value" is written only
    // together with "bool".
    if (!t.boolName.empty()) e["bool"] = t.boolName, e["value"] = t.value;
    transitions.push_back(e);
  }
  out = {{"name", f.name}, {"states", states}, {"transitions", transitions}};
}

// Both lookups are exact, case-sensitive linear searches, and an empty list matches nothing.
bool AnimatorController::HasBool(std::string_view name) const { return Contains(bools, name); }
bool AnimatorController::HasTrigger(std::string_view name) const { return Contains(triggers, name); }

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.Field("layers", &AnimatorController::layers)
      .Field("bools", &AnimatorController::bools)
      .Field("triggers", &AnimatorController::triggers);
}

}  // namespace platform
