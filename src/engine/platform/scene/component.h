#pragma once
// Base of everything attached to a scene object: engine components (colliders, renderers, widgets...)
// and game behaviours. The engine hooks run for both; Behaviour adds the per-frame entry points.

#include <cstddef>
#include <cstdint>

#include "platform/scene/object.h"

namespace platform {

class SceneObject;
class Scene;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& object() const { return *owner_; }
  bool enabled() const { return enabled_; }
  /// Runs OnEnabled / OnDisabled when the effective state changes.
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  virtual bool IsBehaviour() const { return false; }

  // Engine life cycle, in scene order. OnCreate runs once, when the object is first active in a scene.
  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

 private:
  friend class SceneObject;
  friend class Scene;
  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;   // OnEnabled ran and OnDisabled has not yet
  uint64_t order_ = 0;  // when the scene registered it: the scene order of the frame steps
  size_t slot_ = 0;     // its place in the scene's list of components (kept through compaction)
};

}  // namespace platform
