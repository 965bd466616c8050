#pragma once
// What an Animator's clips move, bound once to the objects under it: one target per animated
// (object, property) with its rest value, and the clips' events bound to methods. Each frame the pose
// starts from the rest values, the layers' states blend their samples in, and Apply writes the
// targets. A property that a playing clip does not animate returns to its rest value. Storage is sized
// when bound; nothing is allocated per frame. A copy is unbound (it belongs to other objects).

#include <cstdint>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace platform {

struct MethodInfo;
struct TypeInfo;

class AnimatorPose {
 public:
  AnimatorPose() = default;
  AnimatorPose(const AnimatorPose&) {}
  AnimatorPose& operator=(const AnimatorPose&) = delete;

  /// Binds every curve and event of the controller's clips under root (warnings for what is missing).
  void Bind(SceneObject& root, const AnimatorController& controller);
  bool bound() const { return bound_; }
  /// Whether any clip animates anything (else there is no pose to apply).
  bool empty() const { return targets_.empty(); }

  /// Starts a frame's pose from the rest values.
  void Begin();
  /// Blends in the state's clip at `seconds` by weight; with fadeFrom set, the targets of that
  /// earlier state that this one does not animate fade towards rest by the same weight.
  void Blend(int layer, int state, float seconds, float weight, int fadeFrom = -1);
  /// Writes the pose to the objects.
  void Apply();
  /// Calls the state's events whose time falls in [from, to) seconds of the clip.
  void FireEvents(int layer, int state, float from, float to) const;

 private:
  struct Target {
    Ref<SceneObject> object;
    Ref<Component> component;  // for alpha and colour
    AnimProperty property = AnimProperty::Position;
    AnimValue rest, value;
    Quat restRotation, rotation;
    uint32_t stamp = 0;
  };
  struct BoundEvent {
    float time = 0;
    Ref<Component> target;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    Arg arg;
  };
  struct StateBinding {
    const AnimationClip* clip = nullptr;
    size_t firstCurve = 0, curveCount = 0;  // into curveTargets_
    size_t firstEvent = 0, eventCount = 0;  // into events_
  };

  int TargetFor(SceneObject& root, const AnimationCurve& curve, const std::string& clipName);
  void BindEvents(SceneObject& root, const AnimationClip& clip);
  const StateBinding* Find(int layer, int state) const;

  std::vector<Target> targets_;
  std::vector<int> curveTargets_;  // per bound curve: its target, or -1
  std::vector<BoundEvent> events_;
  std::vector<StateBinding> states_;
  std::vector<size_t> layerStart_;  // first StateBinding of each layer
  uint32_t stamp_ = 0;
  bool bound_ = false;
};

}  // namespace platform
