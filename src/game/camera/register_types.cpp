/*
 * Enters the camera behaviours in the type registry under the names given here, each of which
 * matches its class name.
 */
#include "camera/register_types.h"

#include "camera/add_after_delay.h"
#include "camera/camera_axis_lock.h"
#include "camera/camera_controller.h"
#include "camera/camera_target_group_controller.h"
#include "camera/follow_camera.h"
#include "camera/remove_after_delay.h"
#include "platform/camrig/camera_extension.h"
#include "platform/content/type_registry.h"

namespace game {

void RegisterCameraTypes(platform::TypeRegistry& registry) {
  registry.Add<CameraController>("CameraController");
  registry.Add<FollowCamera>("FollowCamera");
  registry.Add<CameraAxisLock>("CameraAxisLock");
  // CameraAxisLock derives from CameraExtension rather than directly from Behaviour, and this
  // records that base in the registry as well.
  registry.SetBase<CameraAxisLock, platform::CameraExtension>();
  registry.Add<CameraTargetGroupController>("CameraTargetGroupController");
  registry.Add<AddAfterDelay>("AddAfterDelay");
  registry.Add<RemoveAfterDelay>("RemoveAfterDelay");
}

}  // namespace game
