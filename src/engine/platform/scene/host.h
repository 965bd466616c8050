#pragma once
// The host engine as the game sees it: the loaded scene, game time, pointer input, physics, tweens,
// routines, the camera rig, drawing, sound, the settings store and the outside services. One per
// process (tests make their own); behaviours reach it through Behaviour::host().
//
// One frame, in this order (RunFrame):
//   1. input (the backend or the script has written this frame's pointer state); UI layout (UiLayout:
//      rects and transforms of widgets in step), then widget clicks
//   2. physics: fixed steps of 0.02 s as the accumulated time asks; each runs OnPhysicsStep, steps the
//      world, then delivers trigger-entry and contact-begin events
//   3. tweens advance, with their callbacks: before OnFrame, so a press handled there sees a landing
//      that a jump tween completed in this frame
//   4. OnFirstFrame for behaviours that have not had it, then OnFrame on all
//   5. timed routines resume, then animation: Animators take their transitions and apply their
//      poses (after everything that sets triggers this frame)
//   6. OnAfterFrame on all (so a JiggleBone sees this frame's pose and overrides it), then particles
//      step
//   7. camera rig places the main camera   8. UI layout again, draw and mix; deferred destroys and
//      scene loads last

#include <cassert>
#include <memory>

#include "platform/core/game_time.h"
#include "platform/input/pointer_state.h"
#include "platform/routine/routine_runner.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_events.h"

namespace platform {

class PhysicsWorld;
class TweenEngine;
class CameraRig;
class Renderer;
class AudioDevice;
class SettingsStore;
class Application;
class AnalyticsClient;
class SocialSdk;
class GhostLibrary;
class RaceRecorder;

/// What a host is made of; the app and the test fixture fill it with real or headless backends.
struct HostParts {
  HostParts();
  HostParts(HostParts&&) noexcept;
  HostParts& operator=(HostParts&&) noexcept;
  ~HostParts();  // out of line: the parts are declared, not defined, here

  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<AnalyticsClient> analytics;
  SceneSource* sceneSource = nullptr;
  /// The player's best races, for ghosts; not owned, may be none.
  GhostLibrary* ghosts = nullptr;
  /// Keeps the races of the run for sharing; not owned, may be none.
  RaceRecorder* races = nullptr;
  Vec2 viewSize = {720, 1280};
};

class Host {
 public:
  explicit Host(HostParts parts);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// The host that is running (the last one made and not yet destroyed).
  static Host& Current();
  static bool Exists();

  Scene& scene() { return scene_; }
  GameTime& time() { return time_; }
  PointerState& pointer() { return pointer_; }
  RoutineRunner& routines() { return routines_; }
  TweenEngine& tweens() { return *tweens_; }
  PhysicsWorld& physics() {
    assert(parts_.physics && "this host was made without a physics world");
    return *parts_.physics;
  }
  CameraRig& cameraRig() { return *cameraRig_; }
  Renderer& renderer() { return *parts_.renderer; }
  bool hasRenderer() const { return parts_.renderer != nullptr; }
  AudioDevice& audio() { return *parts_.audio; }
  SettingsStore& store() { return *parts_.store; }
  Application& app() { return *app_; }
  AnalyticsClient& analytics() { return *parts_.analytics; }
  SocialSdk& social() { return *social_; }
  GhostLibrary* ghosts() { return parts_.ghosts; }
  RaceRecorder* races() { return parts_.races; }
  Vec2 viewSize() const { return parts_.viewSize; }
  void set_viewSize(Vec2 size) { parts_.viewSize = size; }

  /// Runs one frame of dt seconds (the pointer state is already written).
  void RunFrame(float dt);
  /// OnQuit on every behaviour; the application is closing.
  void Quit();

  /// Game time not yet stepped by physics: with time(), what one frame leaves to the next.
  double physicsCarry() const { return physicsAccumulator_; }
  /// Puts the clock where a run had it (a replay of a race from the middle of a run).
  void RestoreClock(const GameTime& time, double physicsCarry);

 private:
  void RunPhysics(float dt);

  HostParts parts_;
  GameTime time_;
  PointerState pointer_;
  UiEvents uiEvents_;
  RoutineRunner routines_;
  std::unique_ptr<TweenEngine> tweens_;
  std::unique_ptr<CameraRig> cameraRig_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<SocialSdk> social_;
  double physicsAccumulator_ = 0;
  Host* previous_ = nullptr;
  Scene scene_;  // last member: destroyed first, while the services above still exist
};

}  // namespace platform
