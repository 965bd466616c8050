#pragma once
// A node of the scene graph: name, tag, layer, active flag, local placement, ordered children and
// attached components. Objects own their children and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform_watcher.h"

namespace platform {

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void set_layer(int layer);

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  /// Activating runs the OnCreate and OnEnabled the subtree's components are owed; deactivating runs
  /// OnDisabled and stops their routines.
  void SetActive(bool active);

  // Placement. Local values are relative to the parent; world values are computed through the chain
  // and cached until the object or an ancestor moves.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Moved();
  }
  void SetLocalRotation(Quat r) {
    localRotation_ = r;
    Moved();
  }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    Moved();
  }
  /// Counts placement changes of all objects: whether anything at all moved since a caller last looked.
  /// (A mirror of the scene that needs to know what moved watches its objects: SetWatcher.)
  static uint64_t TransformEpoch() { return transformEpoch_; }
  /// Changes whenever this object's world placement or local scale may have changed (it, an ancestor
  /// or its parent moved). Unique across objects, so a cache keyed by object and stamp cannot mistake a
  /// new object for an old one.
  uint64_t placementStamp() const { return placementStamp_; }
  Vec3 position() const {
    UpdateWorld();
    return worldPosition_;
  }
  Quat rotation() const {
    UpdateWorld();
    return worldRotation_;
  }
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  Mat4 LocalToWorld() const {
    UpdateMatrix();
    return world_;
  }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return childView_; }
  SceneObject* child(size_t i) const { return i < childView_.size() ? childView_[i] : nullptr; }
  /// The first direct child with this name, or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  /// A descendant by a slash-separated path of names ("TopBar/LevelText"), or nullptr.
  SceneObject* FindPath(std::string_view path) const;
  /// Moves this object under parent (nullptr: the scene root), appended after its children.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  /// Appends a free-standing tree as the last child (building templates, copies); not for objects in a
  /// scene, whose children are made with AddChild or moved with SetParent.
  SceneObject& AdoptDetached(std::unique_ptr<SceneObject> child);
  /// Adds a new child object and returns it.
  SceneObject& AddChild(std::string name);
  /// The path from the root, names joined by '/'.
  std::string Path() const;
  SceneObject& Root();
  Scene* scene() const { return scene_; }

  /// The one watcher of this object's placement and layer (the physics world, for an object with
  /// colliders) and a value of its own; nullptr to stop watching.
  void SetWatcher(TransformWatcher* watcher, int32_t tag = -1);
  TransformWatcher* watcher() const { return watcher_; }
  int32_t watchTag() const { return watchTag_; }

  // Components.
  template <typename T, typename... Args>
  T& Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  /// The first component of type T (or derived from it), or nullptr.
  template <typename T>
  T* Get() const {
    if constexpr (std::is_final_v<T>) {
      // Nothing derives from T: an exact type test finds the same component, without dynamic_cast's
      // walk through every other component's class hierarchy (cameras and widgets ask every frame).
      for (auto& c : components_) {
        const Component& component = *c;  // typeid of a plain reference: no call inside it
        if (typeid(component) == typeid(T)) return static_cast<T*>(c.get());
      }
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetAll(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  /// The first component of type T on this object or any descendant, depth first.
  template <typename T>
  T* GetInChildren() const {
    if (T* t = Get<T>()) return t;
    for (SceneObject* c : childView_)
      if (T* t = c->GetInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  void Attach(std::unique_ptr<Component> component);

 private:
  friend class Scene;
  friend class TransformWatcher;
  /// The world cache of this object and its subtree is stale.
  void Moved() {
    ++transformEpoch_;
    InvalidateWorld();
  }
  void InvalidateWorld();
  void NotifyWatcher();
  void UpdateWorld() const {
    if (worldStale_) ComputeWorld();
  }
  void ComputeWorld() const;
  // Many readers want only the world position and rotation (a bone read, moved and read again), so
  // the matrix is built on its first use.
  void UpdateMatrix() const {
    if (matrixStale_) ComputeMatrix();
  }
  void ComputeMatrix() const;
  void SetSceneRecursive(Scene* scene);
  void AdoptChild(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> ReleaseChild(SceneObject* child);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<SceneObject*> childView_;
  std::vector<std::unique_ptr<Component>> components_;
  // A stale object's subtree is stale too: a fresh one's ancestors were all brought up to date first.
  mutable bool worldStale_ = true;
  mutable bool matrixStale_ = true;
  mutable bool inverseStale_ = true;
  bool watchArmed_ = true;
  int32_t watchTag_ = -1;
  TransformWatcher* watcher_ = nullptr;
  mutable Vec3 worldPosition_;
  mutable Quat worldRotation_;
  mutable Mat4 world_;
  mutable Mat4 worldInverse_;
  uint64_t placementStamp_ = ++placementStamps_;
  static inline uint64_t transformEpoch_ = 0;
  static inline uint64_t placementStamps_ = 0;
};

}  // namespace platform
