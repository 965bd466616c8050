#pragma once
// Chooses the live virtual camera and places the main camera from it, once per frame after
// OnAfterFrame (the host calls Update). The live camera is the active, enabled virtual camera of the
// host's scene with the highest priority; among equal priorities the one enabled last wins (so at a
// scene load, the last in scene order). When the live camera changes, the main camera blends from its
// pose at that moment to the new camera over defaultBlend seconds, eased in and out. It cuts instead
// when there was no live camera or the previous one was destroyed (as at a scene load). Without a live
// camera the main camera is left where it is.

#include "platform/camrig/camera_state.h"
#include "platform/camrig/virtual_camera.h"

namespace platform {

class Scene;
class Camera;

class CameraRig {
 public:
  /// Seconds of a blend between live cameras; 0 cuts.
  float defaultBlend = 0.5f;

  /// Picks the live camera, runs its stages and extensions, and places Camera::Main(scene).
  void Update(Scene& scene, float dt);
  /// The camera that drove the last update, or nullptr.
  VirtualCamera* Live() const { return live_.get(); }
  /// Whether the main camera is between two virtual cameras.
  bool IsBlending() const { return blendElapsed_ + kTimeSlack < blendDuration_; }
  /// The pose given to the main camera by the last update.
  const CameraState& output() const { return output_; }

 private:
  VirtualCamera* ChooseLive(const Scene& scene) const;
  void SwitchTo(VirtualCamera* next);
  static void RunStages(VirtualCamera& cam, float dt);
  CameraState Blend(const CameraState& to, float dt);

  // Frame times summed in floats fall a hair short of exact multiples; this keeps a 0.5 s blend at 30
  // frames of 1/60 s.
  static constexpr float kTimeSlack = 1e-5f;

  Ref<VirtualCamera> live_;
  CameraState output_;
  CameraState blendFrom_;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
};

}  // namespace platform
