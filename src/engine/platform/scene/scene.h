#pragma once
// The loaded scene: its root objects, the life cycle of their components, deferred destruction, objects
// kept alive across loads, and scene loading by name at the end of the frame.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/object_template.h"
#include "platform/scene/scene_object.h"

namespace platform {

/// Gives the parsed content of a scene by name: the templates of its root objects, in order.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  /// Throws ContentError when the scene does not exist or is bad.
  virtual std::span<const ObjectTemplate* const> SceneRoots(std::string_view name) = 0;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  void set_source(SceneSource* source) { source_ = source; }

  /// A new empty object, active, at the root or under parent; its life cycle starts at once.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Copies a template (deep, references inside the copy remapped) at the root or under parent, and
  /// runs OnCreate / OnEnabled on the copy's active components before returning.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const ObjectTemplate& t, SceneObject* parent = nullptr) {
    return Instantiate(t.root(), parent);
  }
  /// Destroys the object and its subtree at the end of this frame, or after delay seconds.
  void Destroy(SceneObject& object, float delay = 0);
  /// Takes a component off its object at the end of this frame (a behaviour that has done its work).
  void DestroyComponent(Component& component);
  /// The object (moved to the root if needed) survives scene loads.
  void KeepAlive(SceneObject& object);
  /// Loads the named scene at the end of this frame, replacing everything not kept alive.
  void RequestLoad(std::string name) { pendingLoad_ = std::move(name); }
  /// Loads the named scene now (start-up, tests).
  void LoadNow(std::string_view name);

  const std::vector<SceneObject*>& roots() const { return rootView_; }
  /// A path from a root ("Canvas/TopBar/LevelText"), or the first object with that name, depth first.
  SceneObject* Find(std::string_view nameOrPath) const;
  /// The first component of type T on an active object, in scene order.
  template <typename T>
  T* FindFirst() const {
    for (Component* c : components_)
      if (c && c->owner_->activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <typename T>
  void FindAll(std::vector<T*>& out) const {
    for (Component* c : components_)
      if (c && c->owner_->activeInHierarchy())
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  /// Every component in scene order (slots of destroyed ones are nullptr until the frame ends).
  const std::vector<Component*>& components() const { return components_; }
  /// The components that are a T, in scene order (a slot destroyed this frame is nullptr). The first
  /// query of a type scans the scene; from then on the list is kept as components come and go, so that
  /// a query casts nothing.
  template <typename T>
  std::span<Component* const> ComponentsOfType() const {
    return IndexOf(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  }

  // Frame loop steps, called by the host in its order.
  void RunPhysicsStep();
  void RunFirstFramesAndFrame();
  void RunAfterFrame();
  void RunQuit();
  /// Deferred destroys that are due, then a requested scene load.
  void EndOfFrame(double now);
  /// The game time that delayed destroys count from.
  void SetClock(double now) { now_ = now; }
  /// Destroys everything now (shutdown and tests).
  void Clear();

  /// Called when a scene has been copied in, before its objects are created.
  std::function<void(const std::string&)> onLoaded;

 private:
  friend class SceneObject;
  friend class Component;
  void Register(Component& c);
  void Awaken(SceneObject& o);
  void AwakenComponent(Component& c);
  /// OnDisabled for a live component, which leaves the frame steps.
  void Quiet(Component& c);
  void JoinHooks(Behaviour& b);
  void LeaveHooks(Behaviour& b);
  template <typename F>
  void RunHook(int list, F&& fn);
  static bool Earlier(const Behaviour* b, uint64_t order);
  void PutToSleep(SceneObject& o);
  void AdoptRoot(std::unique_ptr<SceneObject> o);
  std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* o);
  void DestroyNow(SceneObject& o);
  void DestroyComponentNow(Component& c);
  void Retire(SceneObject& o);
  void Unregister(SceneObject& o);
  void Compact();
  /// Nulls the component's slot in components_ and in every type index.
  void Forget(Component& c);
  std::span<Component* const> IndexOf(const std::type_info& type, bool (*is)(const Component&)) const;
  SceneObject& Place(std::unique_ptr<SceneObject> copy, SceneObject* parent);

  struct PendingDestroy {
    Ref<SceneObject> object;
    double at;
  };

  std::string name_;
  SceneSource* source_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<SceneObject*> rootView_;
  std::vector<Ref<SceneObject>> kept_;
  std::vector<Component*> components_;
  struct TypeIndex {
    const std::type_info* type;
    bool (*is)(const Component&);
    std::vector<Component*> components;
  };
  // Made on first query, even through a const scene: a cache of what components_ holds.
  mutable std::vector<TypeIndex> typeIndexes_;
  // For each concrete type met, which of typeIndexes_ (bit i) it belongs to: a component joins and
  // leaves its lists without a cast for each list.
  mutable std::unordered_map<std::type_index, uint64_t> indexesOfType_;
  uint64_t IndexesOf(const Component& c) const;
  // The live behaviours of each per-frame step, in scene order, so that a frame visits only those.
  enum { kStarting, kPhysicsStep, kFrame, kAfterFrame, kHookLists };
  std::array<std::vector<Behaviour*>, kHookLists> hooks_;
  uint64_t nextOrder_ = 1;
  uint64_t hookEdits_ = 0;
  std::vector<PendingDestroy> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponents_;
  std::string pendingLoad_;
  double now_ = 0;
  bool dirty_ = false;
};

}  // namespace platform
