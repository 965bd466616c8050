#pragma once
// Chooses which virtual camera is live and what the cameras follow. Sits on GameController's object.

#include <vector>

#include "platform/camrig/virtual_camera.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"

namespace game {

class CameraController : public platform::Behaviour {
 public:
  /// The cached controller, looked up again (first active one in the scene) when empty or destroyed.
  static CameraController* instance();

  /// Gives the camera at index priority 1 and every other 0; an index out of range leaves all at 0.
  void SetActiveCamera(int32_t index);
  /// Points every camera's follow target at follow (may be nullptr); lookAt is left as the scene set it.
  void SetTarget(platform::SceneObject* follow, platform::SceneObject* lookAt);
  /// Whether some camera follows this object.
  bool Follows(const platform::SceneObject& target) const;

  static void Reflect(platform::TypeBuilder<CameraController>& t);

  std::vector<platform::Ref<platform::VirtualCamera>> cams;

 private:
  static inline platform::Ref<CameraController> _instance;
};

}  // namespace game
