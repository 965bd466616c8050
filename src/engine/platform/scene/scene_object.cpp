/*
 * Keeps a tree of objects whose world placement is computed only when read. A local change marks
 * the object and its subtree stale and tells armed watchers; the next read brings the ancestors up
 * to date first, then caches the result. Reparenting hands ownership from one parent, or the
 * scene's root list, to another and marks the subtree stale too. A change of active flag or parent
 * compares the effective active state before and after, and calls the scene only on a difference.
 */
#include "platform/scene/scene_object.h"

#include <cassert>

#include "platform/scene/scene.h"

namespace platform {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components before children, so a component's destructor may still look at its subtree.
  components_.clear();
  children_.clear();
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  bool wasActive = activeInHierarchy();
  active_ = active;
  if (!scene_) return;
  bool isActive = activeInHierarchy();
  if (!wasActive && isActive) scene_->Awaken(*this);
  if (wasActive && !isActive) scene_->PutToSleep(*this);
}

void SceneObject::set_layer(int layer) {
  if (layer_ == layer) return;
  layer_ = layer;
  NotifyWatcher();
}

void SceneObject::NotifyWatcher() {
  if (!watcher_ || !watchArmed_) return;
  // Disarmed before the call, so an Acknowledge made inside OnTransformChanged still holds
  // afterwards.
  watchArmed_ = false;
  watcher_->OnTransformChanged(*this);
}

void SceneObject::SetWatcher(TransformWatcher* watcher, int32_t tag) {
  watcher_ = watcher;
  watchTag_ = tag;
  watchArmed_ = true;
  // A stale object might never go stale again to tell its new watcher; tell it now.
  if (worldStale_) NotifyWatcher();
}

void TransformWatcher::Acknowledge(SceneObject& object) { object.watchArmed_ = true; }

void SceneObject::InvalidateWorld() {
  if (worldStale_) return;  // the subtree is stale already and its watchers were told
  worldStale_ = matrixStale_ = inverseStale_ = true;
  placementStamp_ = ++placementStamps_;
  NotifyWatcher();
  for (SceneObject* c : childView_) c->InvalidateWorld();
}

// The same products, in the same order, as walking the chain on every read, so cached and fresh
// placements agree to the bit.
void SceneObject::ComputeWorld() const {
  if (parent_) {
    // Position goes through the parent's matrix and so takes in its scale; rotation is composed
    // from quaternions alone.
    parent_->UpdateMatrix();
    worldPosition_ = parent_->world_.MultiplyPoint(localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
  }
  worldStale_ = false;
}

void SceneObject::ComputeMatrix() const {
  // Clears worldStale_ as well: were it left set, InvalidateWorld would return early on the next
  // move and this matrix would pass as fresh.
  UpdateWorld();
  const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->UpdateMatrix();
    world_ = parent_->world_ * local;
  } else {
    world_ = local;
  }
  matrixStale_ = false;
}

void SceneObject::SetPosition(Vec3 world) {
  // With an unrotated parent at x = 10 scaled by 2, world x = 14 is stored as local x = 2.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void SceneObject::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? Normalized(Inverse(parent_->rotation()) * world) : world);
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  UpdateMatrix();
  return world_.MultiplyPoint(local);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  UpdateMatrix();
  if (inverseStale_) {
    worldInverse_ = world_.Inverse();
    inverseStale_ = false;
  }
  return worldInverse_.MultiplyPoint(world);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* c : childView_)
    if (c->name_ == name) return c;
  return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
  const SceneObject* o = this;
  // For "TopBar/LevelText" the first pass finds TopBar and leaves "LevelText"; the second finds no
  // slash, takes the whole rest and ends the loop. An empty path gives this object itself.
  while (o && !path.empty()) {
    auto slash = path.find('/');
    o = o->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(o);
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  // Runs after parent_ is set, so a watcher that reads the placement during the notice gets the
  // one under the new parent.
  child->InvalidateWorld();
  childView_.push_back(child.get());
  children_.push_back(std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::ReleaseChild(SceneObject* child) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() != child) continue;
    std::unique_ptr<SceneObject> out = std::move(children_[i]);
    children_.erase(children_.begin() + static_cast<long>(i));
    // children_ and childView_ share their order, so one index serves both.
    childView_.erase(childView_.begin() + static_cast<long>(i));
    out->parent_ = nullptr;
    out->InvalidateWorld();
    return out;
  }
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  if (parent == parent_) return;
  ++transformEpoch_;  // AdoptChild / ReleaseChild mark the subtree stale
  for (SceneObject* p = parent; p; p = p->parent_)
    assert(p != this && "an object cannot become its own descendant");
  // Read before the release, which clears parent_ and with it the old world placement.
  Vec3 pos = position();
  Quat rot = rotation();
  bool wasActive = activeInHierarchy();
  std::unique_ptr<SceneObject> self;
  if (parent_)
    self = parent_->ReleaseChild(this);
  else if (scene_)
    self = scene_->ReleaseRoot(this);
  assert(self && "a free-standing object is owned by its creator; attach it with Scene::Adopt");
  if (parent)
    parent->AdoptChild(std::move(self));
  else
    scene_->AdoptRoot(std::move(self));
  // Only position and rotation are restored; localScale_ stays, so the world size can change under
  // a scaled parent.
  if (keepWorldPlacement) {
    SetPosition(pos);
    SetRotation(rot);
  }
  if (scene_) {
    bool isActive = activeInHierarchy();
    if (!wasActive && isActive) scene_->Awaken(*this);
    if (wasActive && !isActive) scene_->PutToSleep(*this);
  }
}

SceneObject& SceneObject::AdoptDetached(std::unique_ptr<SceneObject> child) {
  assert(!scene_ && !child->scene_);
  SceneObject& ref = *child;
  AdoptChild(std::move(child));
  return ref;
}

SceneObject& SceneObject::AddChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject& ref = *child;
  AdoptChild(std::move(child));
  if (scene_) {
    ref.SetSceneRecursive(scene_);
    scene_->Awaken(ref);
  }
  return ref;
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // The owner and the list entry are in place before the scene hears of the component, so whatever
  // waking it runs can already reach its object.
  component->owner_ = this;
  Component* c = component.get();
  components_.push_back(std::move(component));
  if (scene_) {
    scene_->Register(*c);
    scene_->AwakenComponent(*c);
  }
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  // An object's own components register before those of its children. With nullptr the pointers
  // are cleared through the subtree, but nothing is unregistered here.
  scene_ = scene;
  for (auto& c : components_)
    if (scene) scene->Register(*c);
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

}  // namespace platform
