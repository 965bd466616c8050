#pragma once
// Hears of an object's placement changes, so that a mirror of the scene (the physics world) updates
// only what moved instead of recomputing every object each step.

#include <cstdint>

namespace platform {

class SceneObject;

class TransformWatcher {
 public:
  /// The object's world placement (it, an ancestor or its parent changed) or its layer changed. Told
  /// once until the watcher acknowledges; it must then read the object's placement (position() or
  /// rotation()), which is what arms the next notice.
  virtual void OnTransformChanged(SceneObject& object) = 0;

 protected:
  ~TransformWatcher() = default;
  /// Re-arms the notice of an object this watcher was told about.
  static void Acknowledge(SceneObject& object);
};

}  // namespace platform
