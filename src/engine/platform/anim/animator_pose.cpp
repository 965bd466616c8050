/*
 * Resolves clip curves and events into index tables once, then mixes sampled values through them.
 * Bind fills the tables in layer, state and curve order, and Find turns a layer and state into the
 * ranges that Blend and FireEvents walk. A frame needs Begin, then Blend for the layers, then
 * Apply: Blend accumulates in the shared targets, and only Apply writes to the objects. FireEvents
 * reads the event table alone, so it does not depend on the pose.
 */
#include "platform/anim/animator_pose.h"

#include "platform/content/quoted.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace platform {
namespace {

AnimValue FromVec(Vec3 v) { return {{v.x, v.y, v.z, 1}}; }
Vec3 ToVec(const AnimValue& a) { return {a.v[0], a.v[1], a.v[2]}; }
AnimValue FromRgba(Rgba c) { return {{c.r, c.g, c.b, c.a}}; }
Rgba ToRgba(const AnimValue& a) { return {a.v[0], a.v[1], a.v[2], a.v[3]}; }

/// The component that carries an alpha or a colour on the object, in order of preference.
Component* ColourHolder(SceneObject& o, AnimProperty p) {
  // A mesh renderer is offered for Color only, so an Alpha curve on an object with nothing but a
  // mesh gets no holder and TargetFor returns -1.
  if (p == AnimProperty::Alpha)
    if (auto* g = o.Get<CanvasGroup>()) return g;
  if (auto* i = o.Get<UiImage>()) return i;
  if (auto* l = o.Get<TextLabel>()) return l;
  if (p == AnimProperty::Color) return o.Get<MeshRenderer>();
  return nullptr;
}

// A null component falls through every cast to null, which lets Apply pass in a reference that no
// longer holds one.
Rgba* ColourOf(Component* c) {
  if (auto* i = dynamic_cast<UiImage*>(c)) return &i->color;
  if (auto* l = dynamic_cast<TextLabel*>(c)) return &l->color;
  if (auto* m = dynamic_cast<MeshRenderer*>(c)) return &m->color;
  return nullptr;
}

// For alpha and colour, c must be what ColourHolder returned, since the colour pointer is used
// unchecked; the transform properties ignore c.
AnimValue ReadValue(SceneObject& o, Component* c, AnimProperty p) {
  switch (p) {
    case AnimProperty::Position:
      return FromVec(o.localPosition());
    case AnimProperty::Scale:
      return FromVec(o.localScale());
    case AnimProperty::Rotation:
      // Rotation is kept apart as a quaternion in restRotation, because Blend uses Slerp for it.
      return {};
    default:
      break;
  }
  if (p == AnimProperty::Color) return FromRgba(*ColourOf(c));
  auto* g = dynamic_cast<CanvasGroup*>(c);
  const float a = g ? g->alpha : ColourOf(c)->a;
  // Alpha fills all four channels so Blend can treat it like any other value; Apply reads back
  // only the first.
  return {{a, a, a, a}};
}

/// The bindable argument type name of an event's argument ("" for none).
std::string ArgType(const Arg& a) {
  // Indexed by the alternative that the argument holds, so the order here must match the order of
  // the alternatives in Arg::value.
  static const char* const kNames[] = {"", "int", "float", "bool", "string"};
  return kNames[a.value.index()];
}

bool ArgFits(const MethodInfo& m, const Arg& a) {
  const std::string given = ArgType(a);
  // An int argument also suits a float method, but a float does not suit an int one.
  return given == m.argType || (m.argType == "float" && given == "int");
}

SceneObject* Resolve(SceneObject& root, const std::string& path) {
  return path.empty() ? &root : root.FindPath(path);
}

}  // namespace

int AnimatorPose::TargetFor(SceneObject& root, const AnimationCurve& curve, const std::string& clipName) {
  SceneObject* o = Resolve(root, curve.path);
  Component* c = o && (curve.property == AnimProperty::Alpha || curve.property == AnimProperty::Color)
                     ? ColourHolder(*o, curve.property)
                     : nullptr;
  const bool needsComponent = curve.property == AnimProperty::Alpha || curve.property == AnimProperty::Color;
  if (!o || (needsComponent && !c)) {
    Warning("Animator on " + root.Path() + ": clip " + clipName + ": nothing to animate at " + Quoted(curve.path));
    return -1;
  }
  // Curves from different clips on the same object and property share one target, so their samples
  // mix in one place. The rest value is read when the target is first made, hence it is the
  // object's state at binding.
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].object == o && targets_[i].property == curve.property) return static_cast<int>(i);
  Target t;
  t.object = o;
  t.component = c;
  t.property = curve.property;
  t.rest = ReadValue(*o, c, curve.property);
  t.restRotation = o->localRotation();
  targets_.push_back(t);
  return static_cast<int>(targets_.size()) - 1;
}

void AnimatorPose::BindEvents(SceneObject& root, const AnimationClip& clip) {
  for (const AnimationEvent& e : clip.events) {
    SceneObject* o = Resolve(root, e.path);
    BoundEvent bound{e.time, nullptr, nullptr, nullptr, e.arg};
    // The first component whose type has the method wins; later ones are not searched.
    for (size_t i = 0; o && i < o->components().size() && !bound.method; ++i) {
      Component* c = o->components()[i].get();
      const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
      if (const MethodInfo* m = type ? type->FindMethod(e.method) : nullptr) {
        bound.target = c;
        // The owner type is kept because FireEvents uses it to turn the component into the self
        // pointer passed to the method.
        bound.type = m->owner;
        bound.method = m;
      }
    }
    if (bound.method && !ArgFits(*bound.method, e.arg)) {
      const std::string given = ArgType(e.arg).empty() ? "none" : ArgType(e.arg);
      Warning(
          "Animator on " + root.Path() + ": clip " + clip.assetName() + ": " + e.method + " takes " +
          (bound.method->argType.empty() ? "no argument" : "an argument of type " + bound.method->argType) +
          ", not " + given);
      // The event keeps its slot, but with no method FireEvents passes over it.
      bound.method = nullptr;
    } else if (!bound.method) {
      Warning("Animator on " + root.Path() + ": clip " + clip.assetName() + ": no method " + Clipped(e.method) +
              (e.path.empty() ? "" : " on " + Quoted(e.path)));
    }
    events_.push_back(std::move(bound));
  }
}

// Appends to the tables without clearing them, so it is meant to run once per pose;
// Animator::Update checks bound() first.
void AnimatorPose::Bind(SceneObject& root, const AnimatorController& controller) {
  bound_ = true;
  for (const AnimatorLayer& layer : controller.layers) {
    layerStart_.push_back(states_.size());
    for (const AnimatorState& s : layer.states) {
      StateBinding b{s.clip, curveTargets_.size(), 0, events_.size(), 0};
      if (s.clip) {
        // Each curve adds an entry, even -1, so that entry i of the state's range stays paired
        // with curves[i] in Blend.
        for (const AnimationCurve& c : s.clip->curves)
          curveTargets_.push_back(TargetFor(root, c, s.clip->assetName()));
        BindEvents(root, *s.clip);
      }
      b.curveCount = curveTargets_.size() - b.firstCurve;
      b.eventCount = events_.size() - b.firstEvent;
      states_.push_back(b);
    }
  }
}

const AnimatorPose::StateBinding* AnimatorPose::Find(int layer, int state) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layerStart_.size() || state < 0) return nullptr;
  const size_t i = layerStart_[layer] + static_cast<size_t>(state);
  // A layer ends where the next begins. With layers of 3 and 2 states the starts are 0 and 3:
  // layer 1, state 1 is entry 4, while layer 0, state 3 is refused instead of reaching into layer
  // 1.
  const size_t end =
      static_cast<size_t>(layer) + 1 < layerStart_.size() ? layerStart_[layer + 1] : states_.size();
  return i < end ? &states_[i] : nullptr;
}

void AnimatorPose::Begin() {
  for (Target& t : targets_) {
    t.value = t.rest;
    t.rotation = t.restRotation;
  }
}

void AnimatorPose::Blend(int layer, int state, float seconds, float weight, int fadeFrom) {
  const StateBinding* b = Find(layer, state);
  // A new stamp for each call makes the marks of earlier calls stale without a pass to reset them.
  ++stamp_;
  if (b && b->clip) {
    for (size_t i = 0; i < b->curveCount; ++i) {
      const int ti = curveTargets_[b->firstCurve + i];
      if (ti < 0) continue;
      Target& t = targets_[ti];
      const AnimationCurve& curve = b->clip->curves[i];
      t.stamp = stamp_;
      if (t.property == AnimProperty::Rotation) {
        t.rotation = Slerp(t.rotation, curve.SampleRotation(seconds), weight);
        continue;
      }
      const AnimValue s = curve.Sample(seconds);
      // Moves the value part of the way to the sample: from 2 towards 6 at weight 0.25 gives 3.
      // Weight 1 replaces what earlier layers left.
      for (int c = 0; c < 4; ++c) t.value.v[c] += (s.v[c] - t.value.v[c]) * weight;
    }
  }
  const StateBinding* from = Find(layer, fadeFrom);
  if (!from) return;
  for (size_t i = 0; i < from->curveCount; ++i) {
    const int ti = curveTargets_[from->firstCurve + i];
    // Targets stamped above already moved towards this state's sample; pulling them to rest too
    // would spoil the crossfade.
    if (ti < 0 || targets_[ti].stamp == stamp_) continue;
    Target& t = targets_[ti];
    // Both forms are faded whatever the property, as Apply reads only the one that belongs to it.
    t.rotation = Slerp(t.rotation, t.restRotation, weight);
    for (int c = 0; c < 4; ++c) t.value.v[c] += (t.rest.v[c] - t.value.v[c]) * weight;
  }
}

void AnimatorPose::Apply() {
  for (Target& t : targets_) {
    SceneObject* o = t.object.get();
    if (!o) continue;
    switch (t.property) {
      case AnimProperty::Position:
        // The setter is called only on a difference, so an unchanged pose leaves the transform
        // alone.
        if (o->localPosition() != ToVec(t.value)) o->SetLocalPosition(ToVec(t.value));
        break;
      case AnimProperty::Scale:
        if (o->localScale() != ToVec(t.value)) o->SetLocalScale(ToVec(t.value));
        break;
      case AnimProperty::Rotation:
        if (!(o->localRotation() == t.rotation)) o->SetLocalRotation(t.rotation);
        break;
      case AnimProperty::Alpha:
        if (Component* c = t.component.get()) {
          if (auto* g = dynamic_cast<CanvasGroup*>(c))
            g->alpha = t.value.v[0];
          else if (Rgba* colour = ColourOf(c))
            colour->a = t.value.v[0];
        }
        break;
      case AnimProperty::Color:
        if (Rgba* colour = ColourOf(t.component.get())) *colour = ToRgba(t.value);
        break;
    }
  }
}

void AnimatorPose::FireEvents(int layer, int state, float from, float to) const {
  const StateBinding* b = Find(layer, state);
  if (!b) return;
  for (size_t i = 0; i < b->eventCount; ++i) {
    const BoundEvent& e = events_[b->firstEvent + i];
    // The window is half-open, so adjoining calls fire an event once: one at 0.5 is left out of
    // 0.25 to 0.5 and fires in the call that starts at 0.5.
    if (e.time < from || e.time >= to || !e.method) continue;
    if (Component* c = e.target.get()) e.method->invoke(e.type->selfOfComponent(c), e.arg);
  }
}

}  // namespace platform
