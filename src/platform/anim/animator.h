#pragma once
// Drives an object's animation through named triggers, bool parameters and states. No pose is
// computed here: the component keeps the parameter values, the state of each layer and a record of
// the calls (calls()), which is what headless runs and tests look at. Without a controller every name
// is accepted and states play on layer 0; with one, names it does not list are refused with a warning.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/anim/animator_controller.h"
#include "platform/anim/name_log.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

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
  /// The state last played on the layer, "" if none.
  std::string_view CurrentState(int layer) const;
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
  struct LayerState {
    char state[NameLog::kNameSize] = {};
    float normalizedTime = 0;
  };

  bool Accepts(std::string_view name, bool isTrigger) const;
  int FindLayer(std::string_view state) const;
  Parameter* FindParameter(std::string_view name, bool isTrigger, bool create);
  const Parameter* FindParameter(std::string_view name, bool isTrigger) const;
  void Record(AnimatorCall call, std::string_view name, int layer, float value) {
    calls_.Record(static_cast<int32_t>(call), name, layer, value);
  }

  std::array<Parameter, kMaxParameters> parameters_{};
  size_t parameterCount_ = 0;
  std::array<LayerState, kMaxLayers> layers_{};
  NameLog calls_;
};

}  // namespace platform
