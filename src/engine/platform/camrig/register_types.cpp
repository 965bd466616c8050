#include "platform/camrig/register_types.h"

#include "platform/camrig/camera_extension.h"
#include "platform/camrig/target_group.h"
#include "platform/camrig/virtual_camera.h"
#include "platform/content/type_registry.h"

namespace platform {

void RegisterCamrigTypes(TypeRegistry& registry) {
  registry.Add<VirtualCamera>("VirtualCamera");
  registry.Add<TargetGroup>("TargetGroup");
  // Abstract: game extensions register themselves and SetBase<Their, CameraExtension>().
  registry.Add<CameraExtension>("CameraExtension");
}

}  // namespace platform
