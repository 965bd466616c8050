#pragma once
// Drives an object's animation through named triggers, bool parameters and states. The component
// keeps the parameter values, the state of each layer and a record of the calls (calls()). With a
// controller whose states play clips, Update (run by the host every frame after the routines and
// before OnAfterFrame, see host.h) advances the states, takes the transitions that fire, crossfades,
// calls the clips' events and applies the pose to the objects under this one. Without a controller
// every name is accepted and states play on layer 0; with one, names it does not list are refused
// with a warning. Triggers stay set until a transition consumes them or ResetTrigger clears them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/animator_pose.h"
#include "platform/anim/name_log.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;
class Scene;

/// Where a layer is: its state, how far it has played and the crossfade out of an earlier one. The
/// state dump shows these ("playing"); content cannot set them.
struct AnimatorLayerPlayback {
  char state[NameLog::kNameSize] = {};
  float normalizedTime = 0;
  int current = -1;   // index into the controller's layer, -1 before the first
  int previous = -1;  // the state being faded out, -1 for none
  float previousTime = 0;
  float fade = 1, fadeDuration = 0;
};

template <>
struct FieldTraits<std::array<AnimatorLayerPlayback, 4>> {
  static constexpr bool kHasRemap = false;
  static void Read(std::array<AnimatorLayerPlayback, 4>& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(const std::array<AnimatorLayerPlayback, 4>& f, nlohmann::json& out);
};

/// The kinds of call in Animator::calls().
enum class AnimatorCall : int32_t { SetTrigger, ResetTrigger, SetBool, Play };

class Animator : public Component {
 public:
  static constexpr int kMaxLayers = 4;
  static constexpr size_t kMaxParameters = 16;

  const AnimatorController* controller = nullptr;
  bool applyRootMotion = false;

  /// Sets a trigger; it stays set until ResetTrigger (nothing consumes it headless).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  /// The bool's value; false when it was never set.
  bool GetBool(std::string_view name) const;
  /// Plays a state from normalizedTime; layer -1 picks the first layer that has the state. Returns
  /// false (with a warning) when the controller has no such state on that layer.
  bool Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  /// Whether the controller's layer has the state (false without a controller).
  bool HasState(int layer, std::string_view name) const;
  /// The layer's current state (played or reached by a transition), "" if none.
  std::string_view CurrentState(int layer) const;
  /// How far the layer's current state has played: 0 at its start, 1 at the end of one play.
  float NormalizedTime(int layer) const;
  /// Whether the layer is crossfading out of an earlier state.
  bool InTransition(int layer) const;

  /// Advances the states by dt seconds, takes the transitions that fire and applies the pose.
  void Update(float dt);
  /// Updates every live animator of the scene, in the order they were enabled.
  static void UpdateAll(const Scene& scene, float dt);
  void OnEnabled() override;
  void OnDisabled() override;
  /// Every accepted call: kind is an AnimatorCall, value the bool or the normalised time.
  const NameLog& calls() const { return calls_; }
  void ClearCalls() { calls_.Clear(); }

  static void Reflect(TypeBuilder<Animator>& t);

 private:
  struct Parameter {
    char name[NameLog::kNameSize] = {};
    bool isTrigger = false;
    bool value = false;
  };
  using LayerState = AnimatorLayerPlayback;

  bool Accepts(std::string_view name, bool isTrigger) const;
  int FindLayer(std::string_view state) const;
  Parameter* FindParameter(std::string_view name, bool isTrigger, bool create);
  const Parameter* FindParameter(std::string_view name, bool isTrigger) const;
  /// SetTrigger for scene bindings (a button's press plays its "press" state).
  void SetTriggerBound(std::string name) { SetTrigger(name); }
  bool Animates() const;
  void Enter(int layer, int state, float normalizedTime, float crossfade);
  void AdvanceLayer(int layer, float dt);
  bool TakeTransition(int layer);
  bool Fires(const AnimatorTransition& t, const LayerState& s);
  void BindTransitions();
  float Seconds(int layer, int state, float normalizedTime) const;
  void Record(AnimatorCall call, std::string_view name, int layer, float value) {
    calls_.Record(static_cast<int32_t>(call), name, layer, value);
  }

  std::array<Parameter, kMaxParameters> parameters_{};
  size_t parameterCount_ = 0;
  std::array<LayerState, kMaxLayers> layers_{};
  static_assert(kMaxLayers == 4, "the playback field's traits are written for four layers");
  NameLog calls_;
  AnimatorPose pose_;
  // Bound with the pose: for each layer, transition and state, whether the transition may leave that
  // state by its names (from it or "any", to another), so the frame's checks compare no strings.
  std::vector<uint8_t> leaves_;
  std::array<size_t, kMaxLayers> leavesStart_{};
};

}  // namespace platform
