/*
 * Keeps the tree of scene objects and a flat list of components, and drives both through creation,
 * the per-frame steps and destruction. A new object is first placed under a parent or among the
 * roots and only then awakened, so its creation callbacks run when it already belongs to the
 * scene. Destroy only queues its object for EndOfFrame, which also starts a pending load, while
 * DestroyNow, LoadNow and Clear act at once. Destruction nulls slots in components_ instead of
 * erasing them, so a step loop in progress keeps its indices, and Compact closes the gaps later.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/clone.h"
#include "platform/scene/host.h"

namespace platform {

Scene::~Scene() { Clear(); }

void Scene::Register(Component& c) { components_.push_back(&c); }

// OnCreate runs once per component and OnEnabled on each change from not live to live, so a
// repeated call on a live component does nothing. A component of an inactive object is left
// untouched until a later call finds the object active.
void Scene::AwakenComponent(Component& c) {
  if (!c.owner_->activeInHierarchy()) return;
  if (!c.created_) {
    // Set before the callback, so that a nested call from inside OnCreate cannot run it a second
    // time.
    c.created_ = true;
    c.OnCreate();
  }
  // OnCreate may have deactivated the object or disabled the component.
  if (!c.live_ && c.enabled_ && c.owner_->activeInHierarchy()) {
    c.live_ = true;
    c.OnEnabled();
  }
}

void Scene::Awaken(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  Ref<SceneObject> alive(&o);
  // Index loops: a creation step may add components, children or roots while we walk.
  for (size_t i = 0; i < o.components_.size() && alive; ++i) AwakenComponent(*o.components_[i]);
  // Children come after the object's own components, so a parent's OnCreate and OnEnabled run
  // before those of its children.
  for (size_t i = 0; alive && i < o.childView_.size(); ++i) Awaken(*o.childView_[i]);
}

// created_ stays set, so a later Awaken gives OnEnabled without a second OnCreate. Routines are
// stopped for live and non-live behaviours alike.
void Scene::PutToSleep(SceneObject& o) {
  for (auto& c : o.components_) {
    if (c->live_) {
      c->live_ = false;
      c->OnDisabled();
    }
    if (c->IsBehaviour()) Host::Current().routines().StopAll(static_cast<Behaviour&>(*c));
  }
  for (SceneObject* child : o.childView_) PutToSleep(*child);
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> o) {
  o->parent_ = nullptr;
  o->InvalidateWorld();
  // The raw pointer is taken before the move empties o. Both lists grow together because
  // ReleaseRoot erases the same index from each.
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

// Leaves the object asleep: the caller must call Awaken, which LoadNow puts off until all its
// roots are placed.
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
  // Collected first, because DestroyNow takes roots out of rootView_ and would upset this loop.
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
  // Awakened only after every new root is placed, so a creation callback can already find objects
  // under the other roots.
  for (SceneObject* o : placed) Awaken(*o);
}

// A negative delay counts as zero, and even zero waits for EndOfFrame. Time runs from the now_ of
// the last EndOfFrame: with now_ at 10, a delay of 0.5 falls due at 10.5.
void Scene::Destroy(SceneObject& object, float delay) {
  pendingDestroy_.push_back({Ref<SceneObject>(&object), now_ + std::max(0.0f, delay)});
}

void Scene::KeepAlive(SceneObject& object) {
  // A load compares only roots with kept_, so a child must be detached to survive one.
  if (object.parent()) object.SetParent(nullptr, true);
  kept_.push_back(Ref<SceneObject>(&object));
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    auto slash = nameOrPath.find('/');
    // Roots may share a name, so a failed path moves on to the next match. For "A/B/C", each root
    // named A is asked for "B/C".
    for (SceneObject* r : rootView_)
      if (r->name() == nameOrPath.substr(0, slash))
        if (SceneObject* o = r->FindPath(nameOrPath.substr(slash + 1))) return o;
    return nullptr;
  }
  // Pushed in reverse so that the first root is popped first: an object is tested before its
  // children, and siblings in their order.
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
  // The outer loop goes round again when a component's callback adds a child after the child pass;
  // the counters keep finished entries from being retired twice.
  while (children < o.childView_.size() || parts < o.components_.size()) {
    for (; children < o.childView_.size(); ++children) Retire(*o.childView_[children]);
    for (; parts < o.components_.size(); ++parts) {
      Component& c = *o.components_[parts];
      if (c.live_) {
        c.live_ = false;
        c.OnDisabled();
      }
      if (c.created_) c.OnDestroyed();
    }
  }
}

void Scene::Unregister(SceneObject& o) {
  for (SceneObject* child : o.childView_) Unregister(*child);
  for (auto& c : o.components_) {
    if (c->IsBehaviour()) Host::Current().routines().StopAll(static_cast<Behaviour&>(*c));
    auto it = std::find(components_.begin(), components_.end(), c.get());
    if (it != components_.end()) *it = nullptr;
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
  dirty_ = false;
}

// Each slot is checked just before its call, so a behaviour destroyed or disabled earlier in the
// same step is skipped.
template <typename F>
static void ForEachLiveBehaviour(const std::vector<Component*>& components, F&& fn) {
  const size_t count = components.size();  // components added during the step wait for the next frame
  // The size check: a scene cleared or loaded at once from inside a call shrinks the list.
  for (size_t i = 0; i < count && i < components.size(); ++i) {
    Component* c = components[i];
    if (c && c->IsBehaviour() && c->IsActiveAndEnabled()) fn(static_cast<Behaviour&>(*c));
  }
}

void Scene::RunPhysicsStep() {
  ForEachLiveBehaviour(components_, [](Behaviour& b) { b.OnPhysicsStep(); });
}

void Scene::RunFirstFramesAndFrame() {
  ForEachLiveBehaviour(components_, [](Behaviour& b) {
    if (!b.started_) {
      b.started_ = true;
      b.OnFirstFrame();
    }
  });
  // A separate pass, so the OnFirstFrame calls of this step come before any OnFrame. A behaviour
  // added by one of them is in the list by now but not started, and waits for the next frame.
  ForEachLiveBehaviour(components_, [](Behaviour& b) {
    if (b.started_) b.OnFrame();
  });
}

void Scene::RunAfterFrame() {
  ForEachLiveBehaviour(components_, [](Behaviour& b) {
    if (b.started_) b.OnAfterFrame();
  });
}

void Scene::RunQuit() {
  ForEachLiveBehaviour(components_, [](Behaviour& b) { b.OnQuit(); });
}

void Scene::EndOfFrame(double now) {
  now_ = now;
  for (size_t i = 0; i < pendingDestroy_.size();) {
    PendingDestroy& p = pendingDestroy_[i];
    if (p.at > now + 1e-6 && p.object) {
      ++i;
      continue;
    }
    Ref<SceneObject> target = p.object;
    // Erased before DestroyNow, whose callbacks may queue more destroys and move the vector's
    // memory. The index stays, as the next entry has slid into this place.
    pendingDestroy_.erase(pendingDestroy_.begin() + static_cast<long>(i));
    if (target) DestroyNow(*target);
  }
  Compact();
  if (!pendingLoad_.empty()) {
    // Taken out first, so that a name set during LoadNow stays pending for the next call.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    LoadNow(name);
  }
}

void Scene::Clear() {
  // Emptied first, since Clear spares no root. The loop below runs until none is left, which also
  // removes roots added by destroy callbacks.
  kept_.clear();
  while (!rootView_.empty()) DestroyNow(*rootView_.back());
  pendingDestroy_.clear();
  Compact();
}

}  // namespace platform
