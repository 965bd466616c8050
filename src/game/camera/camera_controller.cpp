/*
 * Switches between the cameras in one shared list by rewriting their priorities, and redirects or
 * queries what they follow. Callers reach it through instance(), which returns nullptr while no
 * host exists.
 */
#include "camera/camera_controller.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"

namespace game {

CameraController* CameraController::instance() {
  if (!_instance && platform::Host::Exists())
    _instance = platform::Host::Current().scene().FindFirst<CameraController>();
  return _instance.get();
}

// Cameras destroyed since the scene set the list read as none and are skipped.
void CameraController::SetActiveCamera(int32_t index) {
  // Every live entry is rewritten, so an earlier choice does not linger: with three cameras, index
  // 1 gives priorities 0, 1, 0.
  for (size_t i = 0; i < cams.size(); ++i)
    if (cams[i]) cams[i]->priority = static_cast<int32_t>(i) == index ? 1 : 0;
}

void CameraController::SetTarget(platform::SceneObject* follow, platform::SceneObject* /*lookAt*/) {
  for (auto& cam : cams)
    if (cam) cam->follow = follow;
}

bool CameraController::Follows(const platform::SceneObject& target) const {
  for (const auto& cam : cams)
    if (cam && cam->follow.get() == &target) return true;
  return false;
}

void CameraController::Reflect(platform::TypeBuilder<CameraController>& t) {
  t.Field("cams", &CameraController::cams).Method("SetActiveCamera", &CameraController::SetActiveCamera);
}

}  // namespace game
