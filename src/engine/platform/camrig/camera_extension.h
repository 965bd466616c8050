#pragma once
// A step added to the update of the virtual camera on the same object: the rig calls PostStage after
// each stage with the camera's state, which the extension may change. Disabled extensions are skipped.
// Extensions are behaviours, so a game extension may also use the per-frame entry points.

#include "platform/camrig/camera_state.h"
#include "platform/camrig/virtual_camera.h"
#include "platform/scene/behaviour.h"

namespace platform {

template <typename T>
class TypeBuilder;

class CameraExtension : public Behaviour {
 public:
  /// Runs after `stage` of cam's update; state is this update's pose so far.
  virtual void PostStage(VirtualCamera& cam, CameraStage stage, CameraState& state, float dt) = 0;

  static void Reflect(TypeBuilder<CameraExtension>&) {}
};

}  // namespace platform
