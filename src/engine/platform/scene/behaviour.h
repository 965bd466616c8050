#pragma once
// Base of every game class that lives on a scene object. The entry points are named for the moment
// they run; the frame loop (Host::RunFrame) calls them in this order each frame:
//   pointer events, OnPhysicsStep (per fixed step), OnTriggerEntered / OnContactBegan (after each step),
//   tweens, OnFirstFrame (once, before the first OnFrame), OnFrame, routines, animators, OnAfterFrame.
// OnCreate / OnEnabled / OnDisabled / OnDestroyed come from Component; OnQuit at application exit.

// Kept light: it is in every behaviour's header. Routines and reflection are declared, not included.

#include <cstdint>

#include "platform/scene/component.h"

namespace platform {

class Collider;
struct Contact;
class Host;
struct Arg;
class TimedRoutine;
struct RoutineHandle;

/// The per-frame entry points a behaviour type defines; the scene calls each only on the behaviours
/// that define it.
enum BehaviourHook : uint32_t {
  kHookPhysicsStep = 1,
  kHookFrame = 2,
  kHookAfterFrame = 4,
  kAllHooks = 7,
};

class Behaviour : public Component {
 public:
  Behaviour() = default;
  /// A copy has had no frame yet, even when the original has.
  Behaviour(const Behaviour& other) : Component(other) {}
  bool IsBehaviour() const override { return true; }

  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnPhysicsStep() {}
  /// Another collider started to overlap a trigger volume this object takes part in.
  virtual void OnTriggerEntered(Collider& /*other*/) {}
  /// This object's body started to touch another.
  virtual void OnContactBegan(const Contact& /*contact*/) {}
  virtual void OnQuit() {}

  /// Starts a routine owned by this behaviour; it runs to its first wait at once.
  RoutineHandle StartRoutine(TimedRoutine routine);
  /// Starts a routine registered under this behaviour's type by name, with at most one argument.
  RoutineHandle StartRoutine(const char* name);
  RoutineHandle StartRoutine(const char* name, const Arg& arg);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  Host& host() const;

 private:
  friend class Scene;
  friend class Host;
  bool started_ = false;
  bool hooksKnown_ = false;
  uint32_t hooks_ = kAllHooks;
};

}  // namespace platform
