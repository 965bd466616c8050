#include "platform/scene/scene.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/content/type_registry.h"
#include "platform/scene/clone.h"
#include "platform/scene/host.h"

namespace platform {

// Room for the destroys a busy frame asks for (bursts, pickups, delayed removals), so that they do not
// grow the lists mid-game.
Scene::Scene() {
  pendingDestroy_.reserve(128);
  pendingComponents_.reserve(32);
}

Scene::~Scene() { Clear(); }

uint64_t Scene::IndexesOf(const Component& c) const {
  auto [it, made] = indexesOfType_.try_emplace(std::type_index(typeid(c)), 0);
  if (made)
    for (size_t i = 0; i < typeIndexes_.size(); ++i)
      if (typeIndexes_[i].is(c)) it->second |= uint64_t{1} << i;
  return it->second;
}

void Scene::Register(Component& c) {
  c.order_ = nextOrder_++;
  c.slot_ = components_.size();
  components_.push_back(&c);
  if (typeIndexes_.empty()) return;
  const uint64_t in = IndexesOf(c);
  for (size_t i = 0; i < typeIndexes_.size(); ++i)
    if (in & (uint64_t{1} << i)) typeIndexes_[i].components.push_back(&c);
}

void Scene::Forget(Component& c) {
  if (c.slot_ < components_.size() && components_[c.slot_] == &c) {
    components_[c.slot_] = nullptr;
  } else {
    auto it = std::find(components_.begin(), components_.end(), &c);
    if (it != components_.end()) *it = nullptr;
  }
  if (typeIndexes_.empty()) return;
  const uint64_t in = IndexesOf(c);
  for (size_t i = 0; i < typeIndexes_.size(); ++i) {
    if (!(in & (uint64_t{1} << i))) continue;
    std::vector<Component*>& list = typeIndexes_[i].components;
    auto at = std::find(list.begin(), list.end(), &c);
    if (at != list.end()) *at = nullptr;
  }
}

std::span<Component* const> Scene::IndexOf(const std::type_info& type, bool (*is)(const Component&)) const {
  for (const TypeIndex& index : typeIndexes_)
    if (*index.type == type) return index.components;
  if (typeIndexes_.size() == 64) throw std::logic_error("more than 64 component types asked for by type");
  indexesOfType_.clear();  // each type's set of lists gains a bit
  TypeIndex& index = typeIndexes_.emplace_back(TypeIndex{&type, is, {}});
  for (Component* c : components_)
    if (c && is(*c)) index.components.push_back(c);
  return index.components;
}

bool Scene::Earlier(const Behaviour* b, uint64_t order) { return b->order_ < order; }

void Scene::JoinHooks(Behaviour& b) {
  if (!b.hooksKnown_) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(b);
    b.hooks_ = type ? type->behaviourHooks : kAllHooks;  // an unregistered type may define any
    b.hooksKnown_ = true;
  }
  auto join = [&](int list) {
    std::vector<Behaviour*>& v = hooks_[list];
    v.insert(std::lower_bound(v.begin(), v.end(), b.order_, Earlier), &b);
  };
  if (!b.started_) join(kStarting);
  if (b.hooks_ & kHookPhysicsStep) join(kPhysicsStep);
  if (b.hooks_ & kHookFrame) join(kFrame);
  if (b.hooks_ & kHookAfterFrame) join(kAfterFrame);
  ++hookEdits_;
}

void Scene::LeaveHooks(Behaviour& b) {
  for (std::vector<Behaviour*>& v : hooks_) {
    auto it = std::lower_bound(v.begin(), v.end(), b.order_, Earlier);
    if (it != v.end() && *it == &b) v.erase(it);
  }
  ++hookEdits_;
}

void Scene::Quiet(Component& c) {
  c.live_ = false;
  if (c.IsBehaviour()) LeaveHooks(static_cast<Behaviour&>(c));
  c.OnDisabled();
}

void Scene::AwakenComponent(Component& c) {
  if (!c.owner_->activeInHierarchy()) return;
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  // OnCreate may have deactivated the object or disabled the component.
  if (!c.live_ && c.enabled_ && c.owner_->activeInHierarchy()) {
    c.live_ = true;
    if (c.IsBehaviour()) JoinHooks(static_cast<Behaviour&>(c));
    c.OnEnabled();
  }
}

void Scene::Awaken(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  Ref<SceneObject> alive(&o);
  // Index loops: a creation step may add components, children or roots while we walk.
  for (size_t i = 0; i < o.components_.size() && alive; ++i) AwakenComponent(*o.components_[i]);
  for (size_t i = 0; alive && i < o.childView_.size(); ++i) Awaken(*o.childView_[i]);
}

void Scene::PutToSleep(SceneObject& o) {
  for (auto& c : o.components_) {
    if (c->live_) Quiet(*c);
    if (c->IsBehaviour()) Host::Current().routines().StopAll(static_cast<Behaviour&>(*c));
  }
  for (SceneObject* child : o.childView_) PutToSleep(*child);
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> o) {
  o->parent_ = nullptr;
  o->InvalidateWorld();
  rootView_.push_back(o.get());
  roots_.push_back(std::move(o));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* o) {
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i].get() != o) continue;
    std::unique_ptr<SceneObject> out = std::move(roots_[i]);
    roots_.erase(roots_.begin() + static_cast<long>(i));
    rootView_.erase(rootView_.begin() + static_cast<long>(i));
    return out;
  }
  return nullptr;
}

SceneObject& Scene::Place(std::unique_ptr<SceneObject> copy, SceneObject* parent) {
  SceneObject& ref = *copy;
  if (parent)
    parent->AdoptChild(std::move(copy));
  else
    AdoptRoot(std::move(copy));
  ref.SetSceneRecursive(this);
  return ref;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  SceneObject& o = Place(std::make_unique<SceneObject>(std::move(name)), parent);
  Awaken(o);
  return o;
}

SceneObject& Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
  SceneObject& o = Place(CloneTree(original), parent);
  Awaken(o);
  return o;
}

void Scene::LoadNow(std::string_view name) {
  assert(source_ && "a scene needs a source to load from");
  std::span<const ObjectTemplate* const> templates = source_->SceneRoots(name);
  // Everything but the kept objects goes first.
  std::vector<SceneObject*> doomed;
  for (SceneObject* r : rootView_)
    if (std::none_of(kept_.begin(), kept_.end(), [&](const Ref<SceneObject>& k) { return k == r; }))
      doomed.push_back(r);
  for (SceneObject* r : doomed) DestroyNow(*r);
  // Delayed destroys of kept objects still fall due.
  std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return p.object == nullptr; });
  Compact();
  name_ = std::string(name);

  std::vector<const SceneObject*> originals;
  originals.reserve(templates.size());
  for (const ObjectTemplate* t : templates) originals.push_back(&t->root());
  std::vector<SceneObject*> placed;
  for (auto& copy : CloneForest(originals)) placed.push_back(&Place(std::move(copy), nullptr));
  if (onLoaded) onLoaded(name_);
  for (SceneObject* o : placed) Awaken(*o);
}

void Scene::Destroy(SceneObject& object, float delay) {
  pendingDestroy_.push_back({Ref<SceneObject>(&object), now_ + std::max(0.0f, delay)});
}

void Scene::DestroyComponent(Component& component) {
  pendingComponents_.push_back(Ref<Component>(&component));
}

void Scene::DestroyComponentNow(Component& c) {
  if (c.live_) Quiet(c);  // also takes it off the per-step lists, which must not outlive it
  if (c.created_) c.OnDestroyed();
  if (c.IsBehaviour()) Host::Current().routines().StopAll(static_cast<Behaviour&>(c));
  Forget(c);
  dirty_ = true;
  std::erase_if(c.owner_->components_, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Scene::KeepAlive(SceneObject& object) {
  if (object.parent()) object.SetParent(nullptr, true);
  kept_.push_back(Ref<SceneObject>(&object));
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    auto slash = nameOrPath.find('/');
    for (SceneObject* r : rootView_)
      if (r->name() == nameOrPath.substr(0, slash))
        if (SceneObject* o = r->FindPath(nameOrPath.substr(slash + 1))) return o;
    return nullptr;
  }
  std::vector<SceneObject*> stack(rootView_.rbegin(), rootView_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->name() == nameOrPath) return o;
    stack.insert(stack.end(), o->childView_.rbegin(), o->childView_.rend());
  }
  return nullptr;
}

void Scene::Retire(SceneObject& o) {
  // Counters, not iterators: a callback may add children or components to the dying tree.
  size_t children = 0, parts = 0;
  while (children < o.childView_.size() || parts < o.components_.size()) {
    for (; children < o.childView_.size(); ++children) Retire(*o.childView_[children]);
    for (; parts < o.components_.size(); ++parts) {
      Component& c = *o.components_[parts];
      if (c.live_) Quiet(c);
      if (c.created_) c.OnDestroyed();
    }
  }
}

void Scene::Unregister(SceneObject& o) {
  for (SceneObject* child : o.childView_) Unregister(*child);
  for (auto& c : o.components_) {
    if (c->IsBehaviour()) Host::Current().routines().StopAll(static_cast<Behaviour&>(*c));
    Forget(*c);
  }
  dirty_ = true;
}

void Scene::DestroyNow(SceneObject& o) {
  Retire(o);
  // After every callback, so that nothing the callbacks added outlives its memory in the lists.
  Unregister(o);
  std::unique_ptr<SceneObject> owned = o.parent_ ? o.parent_->ReleaseChild(&o) : ReleaseRoot(&o);
  owned.reset();  // freed first, so that a kept entry for it reads as none below
  std::erase_if(kept_, [](const Ref<SceneObject>& k) { return k == nullptr; });
}

void Scene::Compact() {
  if (!dirty_) return;
  components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
  for (TypeIndex& index : typeIndexes_) std::erase(index.components, nullptr);
  dirty_ = false;
}

// Calls fn on the list's behaviours in scene order, each as it is reached: one that goes live during
// the step is called if it comes later in scene order, one registered during the step waits for the
// next frame, and one that leaves is not called.
template <typename F>
void Scene::RunHook(int list, F&& fn) {
  const std::vector<Behaviour*>& v = hooks_[list];
  const uint64_t limit = nextOrder_;
  uint64_t edits = hookEdits_;
  for (size_t i = 0; i < v.size() && v[i]->order_ < limit;) {
    const uint64_t order = v[i]->order_;
    fn(*v[i]);
    if (edits == hookEdits_) {
      ++i;
      continue;
    }
    edits = hookEdits_;  // the lists changed under the call: go on after the one just called
    i = static_cast<size_t>(std::upper_bound(v.begin(), v.end(), order,
                                             [](uint64_t o, const Behaviour* b) { return o < b->order_; }) -
                            v.begin());
  }
}

void Scene::RunPhysicsStep() {
  RunHook(kPhysicsStep, [](Behaviour& b) { b.OnPhysicsStep(); });
}

void Scene::RunFirstFramesAndFrame() {
  RunHook(kStarting, [this](Behaviour& b) {
    b.started_ = true;
    auto& v = hooks_[kStarting];
    v.erase(std::lower_bound(v.begin(), v.end(), b.order_, Earlier));
    ++hookEdits_;
    b.OnFirstFrame();
  });
  RunHook(kFrame, [](Behaviour& b) {
    if (b.started_) b.OnFrame();
  });
}

void Scene::RunAfterFrame() {
  RunHook(kAfterFrame, [](Behaviour& b) {
    if (b.started_) b.OnAfterFrame();
  });
}

void Scene::RunQuit() {
  const size_t count = components_.size();  // components added during the step wait for the next frame
  // The size check: a scene cleared or loaded at once from inside a call shrinks the list.
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->IsBehaviour() && c->IsActiveAndEnabled()) static_cast<Behaviour&>(*c).OnQuit();
  }
}

void Scene::EndOfFrame(double now) {
  now_ = now;
  // By index, each read afresh: a component's last callbacks may ask for more to go.
  for (size_t i = 0; i < pendingComponents_.size(); ++i)
    if (Component* c = pendingComponents_[i].get()) DestroyComponentNow(*c);
  pendingComponents_.clear();
  for (size_t i = 0; i < pendingDestroy_.size();) {
    PendingDestroy& p = pendingDestroy_[i];
    if (p.at > now + 1e-6 && p.object) {
      ++i;
      continue;
    }
    Ref<SceneObject> target = p.object;
    pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<long>(i));
    if (target) DestroyNow(*target);
  }
  Compact();
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    LoadNow(name);
  }
}

void Scene::Clear() {
  kept_.clear();
  while (!rootView_.empty()) DestroyNow(*rootView_.back());
  pendingDestroy_.clear();
  pendingComponents_.clear();
  Compact();
}

}  // namespace platform
