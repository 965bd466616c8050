/*
 * Handles the calls that steer an animator: setting parameters, playing states and answering
 * queries about them. Setters first ask Accepts whether the controller knows the name, then change
 * a slot in the fixed parameter table and record the call. Play resolves a layer, checks the state
 * and updates that layer's playback entry, which CurrentState and the "playing" field read back.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <string>

#include "platform/content/field_json.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"

namespace platform {

bool Animator::Accepts(std::string_view name, bool isTrigger) const {
  if (!controller || !controller->DeclaresParameters()) return true;
  if (isTrigger ? controller->HasTrigger(name) : controller->HasBool(name)) return true;
  Warning("Animator on " + object().Path() + ": no " + (isTrigger ? "trigger " : "bool ") +
          std::string(name));
  return false;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name, bool isTrigger) const {
  // The search uses the name cut to what fits a slot with its terminator, so a long name still
  // matches its stored form. The kind is compared too, so a trigger and a bool may share a name.
  std::string_view cut = name.substr(0, NameLog::kNameSize - 1);
  for (size_t i = 0; i < parameterCount_; ++i)
    if (parameters_[i].isTrigger == isTrigger && std::string_view(parameters_[i].name) == cut)
      return &parameters_[i];
  return nullptr;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, bool isTrigger, bool create) {
  if (auto* p = FindParameter(name, isTrigger)) return const_cast<Parameter*>(p);
  if (!create) return nullptr;
  // Slots are not freed here, so once all 16 are taken a new name gets nullptr, while names
  // already stored keep working.
  if (parameterCount_ == kMaxParameters) {
    Warning("Animator: more than " + std::to_string(kMaxParameters) + " parameters; " + std::string(name) +
            " is not kept");
    return nullptr;
  }
  Parameter& p = parameters_[parameterCount_++];
  NameLog::CopyName(p.name, name);
  p.isTrigger = isTrigger;
  return &p;
}

void Animator::SetTrigger(std::string_view name) {
  if (!Accepts(name, true)) return;
  if (Parameter* p = FindParameter(name, true, true)) p->value = true;
  // Recorded even when the table was full and no value could be kept.
  Record(AnimatorCall::SetTrigger, name, -1, 1);
}

void Animator::ResetTrigger(std::string_view name) {
  if (!Accepts(name, true)) return;
  // Passes create = false, so resetting a trigger that was never set does not use up a slot.
  if (Parameter* p = FindParameter(name, true, false)) p->value = false;
  Record(AnimatorCall::ResetTrigger, name, -1, 0);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = FindParameter(name, true);
  return p && p->value;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (!Accepts(name, false)) return;
  if (Parameter* p = FindParameter(name, false, true)) p->value = value;
  Record(AnimatorCall::SetBool, name, -1, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParameter(name, false);
  return p && p->value;
}

int Animator::FindLayer(std::string_view state) const {
  if (!controller) return 0;
  // Searches no further than the layers this component has playback entries for, even if the
  // controller lists more.
  int count = std::min(static_cast<int>(controller->layers.size()), kMaxLayers);
  for (int i = 0; i < count; ++i)
    if (controller->layers[i].HasState(state)) return i;
  return -1;
}

bool Animator::HasState(int layer, std::string_view name) const {
  if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers.size())) return false;
  return controller->layers[layer].HasState(name);
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (layer < 0) layer = FindLayer(state);
  bool known = controller ? HasState(layer, state) : layer < kMaxLayers;
  // HasState checks the layer against the controller's own count, which may exceed kMaxLayers, so
  // the bound is tested again before layers_ is indexed. A failed FindLayer arrives here as -1.
  if (!known || layer < 0 || layer >= kMaxLayers) {
    Warning("Animator on " + object().Path() + ": no state " + std::string(state) + " on layer " +
            std::to_string(layer));
    return false;
  }
  // FindState cannot return -1 here because HasState has just found the name. Without a controller
  // there is no state index to enter, so only the name is kept.
  if (controller)
    Enter(layer, controller->layers[layer].FindState(state), normalizedTime, 0);
  else
    NameLog::CopyName(layers_[layer].state, state);
  layers_[layer].normalizedTime = normalizedTime;
  Record(AnimatorCall::Play, state, layer, normalizedTime);
  return true;
}

// The returned view points into the layer's own name buffer, so its text changes when the layer's
// state does; copy it to keep it.
std::string_view Animator::CurrentState(int layer) const {
  if (layer < 0 || layer >= kMaxLayers) return {};
  return layers_[layer].state;
}

void FieldTraits<std::array<AnimatorLayerPlayback, 4>>::Read(std::array<AnimatorLayerPlayback, 4>&,
                                                             const nlohmann::json&, LoadContext& ctx) {
  ctx.Fail("set by the animation, not by content");
}

void FieldTraits<std::array<AnimatorLayerPlayback, 4>>::Write(
    const std::array<AnimatorLayerPlayback, 4>& f, nlohmann::json& out) {
  nlohmann::json layers = nlohmann::json::array();
  for (const AnimatorLayerPlayback& l : f)
    if (l.state[0]) layers.push_back({{"state", l.state}, {"normalizedTime", l.normalizedTime}});
  out = layers;
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("controller", &Animator::controller)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("playing", &Animator::layers_)
      .Method("SetTrigger", &Animator::SetTriggerBound);
}

}  // namespace platform
