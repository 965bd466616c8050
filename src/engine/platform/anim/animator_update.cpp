// The Animator's frame: state times, transitions, crossfades, clip events and the pose.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// Enabled animators in the order they were enabled. A slot is emptied, not erased, when one is
// disabled during the walk (a clip event may deactivate its own object), and the list is compacted
// after it.
struct LiveAnimators {
  std::vector<Animator*> list;
  bool walking = false;
  bool holes = false;
};
LiveAnimators& Live() {
  static LiveAnimators live;
  return live;
}

}  // namespace

void Animator::OnEnabled() {
  // A shown object starts its states afresh (a panel pops in each time it appears).
  if (controller) layers_ = {};
  Live().list.push_back(this);
}

void Animator::OnDisabled() {
  LiveAnimators& live = Live();
  auto it = std::find(live.list.begin(), live.list.end(), this);
  if (it == live.list.end()) return;
  if (live.walking) {
    *it = nullptr;
    live.holes = true;
  } else {
    live.list.erase(it);
  }
}

void Animator::UpdateAll(const Scene& scene, float dt) {
  LiveAnimators& live = Live();
  live.walking = true;
  for (size_t i = 0; i < live.list.size(); ++i)
    if (Animator* a = live.list[i]; a && a->object().scene() == &scene) a->Update(dt);
  live.walking = false;
  if (live.holes) std::erase(live.list, nullptr);
  live.holes = false;
}

bool Animator::Animates() const {
  if (!controller) return false;
  for (const AnimatorLayer& l : controller->layers)
    for (const AnimatorState& s : l.states)
      if (s.clip) return true;
  return false;
}

float Animator::NormalizedTime(int layer) const {
  return layer >= 0 && layer < kMaxLayers ? layers_[layer].normalizedTime : 0;
}

bool Animator::InTransition(int layer) const {
  return layer >= 0 && layer < kMaxLayers && layers_[layer].previous >= 0;
}

float Animator::Seconds(int layer, int state, float normalizedTime) const {
  const AnimatorState& s = controller->layers[layer].states[state];
  if (!s.clip) return 0;
  const float length = s.clip->Duration();
  if (s.clip->loop) return std::fmod(std::max(0.0f, normalizedTime), 1.0f) * length;
  return std::clamp(normalizedTime, 0.0f, 1.0f) * length;
}

void Animator::Enter(int layer, int state, float normalizedTime, float crossfade) {
  LayerState& s = layers_[layer];
  if (crossfade > 0 && s.current >= 0) {
    s.previous = s.current;
    s.previousTime = s.normalizedTime;
    s.fade = 0;
    s.fadeDuration = crossfade;
  } else {
    s.previous = -1;
    s.fade = 1;
  }
  s.current = state;
  s.normalizedTime = normalizedTime;
  NameLog::CopyName(s.state, controller->layers[layer].states[state].name);
}

void Animator::BindTransitions() {
  leaves_.clear();
  const size_t count = std::min(controller->layers.size(), static_cast<size_t>(kMaxLayers));
  for (size_t layer = 0; layer < count; ++layer) {
    const AnimatorLayer& l = controller->layers[layer];
    leavesStart_[layer] = leaves_.size();
    for (const AnimatorTransition& t : l.transitions)
      for (const AnimatorState& here : l.states)
        // Never re-enters the state it is in.
        leaves_.push_back(t.to != here.name && (t.from == "any" || t.from == here.name));
  }
}

bool Animator::Fires(const AnimatorTransition& t, const LayerState& s) {
  // Strictly past: the frame that reaches the end still plays it, and fires the events at the end.
  if (t.exitTime >= 0 && s.normalizedTime <= t.exitTime) return false;
  if (!t.trigger.empty()) {
    Parameter* p = FindParameter(t.trigger, true, false);
    if (!p || !p->value) return false;
    p->value = false;  // consumed
    return true;
  }
  if (!t.boolName.empty()) return GetBool(t.boolName) == t.value;
  return true;
}

bool Animator::TakeTransition(int layer) {
  const AnimatorLayer& l = controller->layers[layer];
  const uint8_t* leaves = leaves_.data() + leavesStart_[layer] + static_cast<size_t>(layers_[layer].current);
  for (const AnimatorTransition& t : l.transitions) {
    const bool open = *leaves;
    leaves += l.states.size();
    if (!open || !Fires(t, layers_[layer])) continue;
    Enter(layer, l.FindState(t.to), 0, t.duration);
    return true;
  }
  return false;
}

void Animator::AdvanceLayer(int layer, float dt) {
  const AnimatorLayer& l = controller->layers[layer];
  LayerState& s = layers_[layer];
  if (l.states.empty()) return;
  if (s.current < 0) Enter(layer, 0, 0, 0);
  const AnimatorState& state = l.states[s.current];
  const float length = state.clip ? state.clip->Duration() : 1;
  const float before = s.normalizedTime;
  s.normalizedTime += dt * state.speed / length;
  if (state.clip && !state.clip->events.empty()) {
    // Loops fire each pass's events; a one-shot fires those up to and just past its end.
    float from = before * length, to = s.normalizedTime * length;
    if (state.clip->loop) {
      const float start = std::floor(from / length) * length;
      from -= start;
      to -= start;
      for (int guard = 0; to >= length && guard < 8; ++guard, from = 0, to -= length)
        pose_.FireEvents(layer, s.current, from, length);
    }
    pose_.FireEvents(layer, s.current, from, to);
  }
  if (s.previous >= 0) {
    const AnimatorState& old = l.states[s.previous];
    s.previousTime += dt * old.speed / (old.clip ? old.clip->Duration() : 1);
    s.fade += dt / s.fadeDuration;
    if (s.fade >= 1) s.previous = -1;
  }
  TakeTransition(layer);
}

void Animator::Update(float dt) {
  if (!Animates()) return;
  if (!pose_.bound()) {
    pose_.Bind(object(), *controller);
    BindTransitions();
  }
  const int count = std::min(static_cast<int>(controller->layers.size()), kMaxLayers);
  for (int i = 0; i < count; ++i) {
    AdvanceLayer(i, dt);
    if (!IsActiveAndEnabled()) return;  // an event switched it off
  }
  pose_.Begin();
  for (int i = 0; i < count; ++i) {
    const LayerState& s = layers_[i];
    if (s.current < 0) continue;
    if (s.previous >= 0) pose_.Blend(i, s.previous, Seconds(i, s.previous, s.previousTime), 1);
    const float weight = s.previous >= 0 ? std::clamp(s.fade, 0.0f, 1.0f) : 1.0f;
    pose_.Blend(i, s.current, Seconds(i, s.current, s.normalizedTime), weight, s.previous);
  }
  pose_.Apply();
}

}  // namespace platform
