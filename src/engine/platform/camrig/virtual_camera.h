#pragma once
// A candidate view for the main camera. The rig makes the enabled one of highest priority live and
// runs its stages each frame: Body moves towards follow + followOffset, Aim turns towards lookAt.
// The camera's object is kept at the result, so its placement is the camera's last pose.

#include <cstdint>
#include <vector>

#include "platform/camrig/camera_state.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace platform {

template <typename T>
class TypeBuilder;

class VirtualCamera : public Component {
 public:
  VirtualCamera() = default;
  VirtualCamera(const VirtualCamera& other);
  ~VirtualCamera() override;

  int32_t priority = 10;
  Ref<SceneObject> follow;
  Ref<SceneObject> lookAt;
  /// World-space offset from the follow target.
  Vec3 followOffset = {0, 5, -8};
  /// Seconds to close in on the follow point (1% of the gap is left after this long); 0 snaps.
  float damping = 0;

  /// The pose of the last update this camera had (its object's placement before any).
  const CameraState& state() const { return state_; }

  void OnEnabled() override;
  void OnDisabled() override;
  static void Reflect(TypeBuilder<VirtualCamera>& t);

  /// Enabled virtual cameras of every scene, for the rig (no scan of the scene each frame).
  static const std::vector<VirtualCamera*>& EnabledCameras();
  /// Order in which cameras were last enabled: later is larger.
  uint64_t enableStamp() const { return enableStamp_; }

 private:
  friend class CameraRig;
  void Forget();
  CameraState state_;
  uint64_t enableStamp_ = 0;
};

}  // namespace platform
