/*
 * Adds the camera types to the registry under their class names, then records
 * platform::CameraExtension as the base of CameraAxisLock.
 */
#include "camera/register_types.h"

#include "camera/camera_axis_lock.h"
#include "camera/camera_controller.h"
#include "camera/follow_camera.h"
#include "platform/camrig/camera_extension.h"

namespace game {

void RegisterCameraTypes(platform::TypeRegistry& registry) {
  registry.Add<CameraController>("CameraController");
  registry.Add<FollowCamera>("FollowCamera");
  registry.Add<CameraAxisLock>("CameraAxisLock");
  registry.SetBase<CameraAxisLock, platform::CameraExtension>();
}

}  // namespace game
