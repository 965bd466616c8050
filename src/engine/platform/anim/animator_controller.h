#pragma once
// The states and parameters an Animator can use: layers of named states (each may play a clip), the
// transitions between them, and the names of its bool and trigger parameters. Content:
//   {"layers": [{"name": "Base",
//                "states": ["idle", {"name": "jump", "clip": "asset:anim/racer_jump", "speed": 1}],
//                "transitions": [{"from": "any", "to": "jump", "trigger": "jump", "duration": 0.05},
//                                {"from": "land", "to": "idle", "exitTime": 1},
//                                {"from": "idle", "to": "pulse", "bool": "pulse", "value": true}]}],
//    "bools": ["pulse"], "triggers": ["jump"]}
// A layer starts in its first state. A transition fires when its trigger is set (and consumes it),
// when its bool has the value, or, with neither, when the state's normalised time passes exitTime
// (an exitTime given with a trigger or bool must be passed as well). "from": "any" matches every
// state but the target. duration is the crossfade in seconds. The first transition that fires wins.

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/content/data_asset.h"
#include "platform/content/field_traits.h"

namespace platform {

template <typename T>
class TypeBuilder;

struct AnimatorState {
  AnimatorState() = default;
  AnimatorState(const char* n) : name(n) {}             // NOLINT: a bare name is a state without a clip
  AnimatorState(std::string n) : name(std::move(n)) {}  // NOLINT
  std::string name;
  const AnimationClip* clip = nullptr;
  float speed = 1;
};

struct AnimatorTransition {
  std::string from = "any";
  std::string to;
  std::string trigger;
  std::string boolName;
  bool value = true;
  /// Normalised time of the source state that must be reached; negative: none.
  float exitTime = -1;
  /// Crossfade in seconds.
  float duration = 0.1f;
};

struct AnimatorLayer {
  AnimatorLayer() = default;
  AnimatorLayer(std::string n, std::vector<AnimatorState> s, std::vector<AnimatorTransition> t = {})
      : name(std::move(n)), states(std::move(s)), transitions(std::move(t)) {}
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  bool HasState(std::string_view state) const;
  /// The index of the state, or -1.
  int FindState(std::string_view state) const;
};

template <>
struct FieldTraits<AnimatorLayer> {
  static constexpr bool kHasRemap = false;
  static void Read(AnimatorLayer& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(const AnimatorLayer& f, nlohmann::json& out);
};

class AnimatorController : public DataAsset {
 public:
  std::vector<AnimatorLayer> layers;
  std::vector<std::string> bools;
  std::vector<std::string> triggers;

  /// Whether the controller lists any parameter (then unknown names are refused).
  bool DeclaresParameters() const { return !bools.empty() || !triggers.empty(); }
  bool HasBool(std::string_view name) const;
  bool HasTrigger(std::string_view name) const;

  static void Reflect(TypeBuilder<AnimatorController>& t);
};

}  // namespace platform
