#pragma once
// Pins chosen coordinates of a virtual camera's position after the rig's body stage.

#include "platform/camrig/camera_extension.h"
#include "platform/content/type_builder_fwd.h"

namespace game {

class CameraAxisLock : public platform::CameraExtension {
 public:
  /// Overwrites the locked axes of the raw position, on the body stage only, when enabled.
  void PostStage(platform::VirtualCamera& cam, platform::CameraStage stage, platform::CameraState& state,
                 float dt) override;

  static void Reflect(platform::TypeBuilder<CameraAxisLock>& t);

  float m_XPosition = 0;
  float m_YPosition = 0;
  float m_ZPosition = 0;
  bool lockX = false;
  bool lockY = false;
  bool lockZ = false;
};

}  // namespace game
