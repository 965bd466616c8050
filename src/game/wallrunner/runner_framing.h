#pragma once
// Frames the wall-runners with the camera group: at the level start each runner fades into the group,
// a runner that dies stays framed while its fall plays and then fades out of it (and is gone), and the
// joystick swings the camera around them.

#include <vector>

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class VirtualCamera;
}

namespace game {

class CameraTargetGroupController;
class VirtualJoystick;
class NPCController;

class RunnerFraming : public platform::Behaviour {
 public:
  /// The runners: the direct children of this object.
  platform::Ref<platform::SceneObject> runners;
  platform::Ref<CameraTargetGroupController> group;
  /// Optional: the stick that swings the camera, and the camera it swings.
  platform::Ref<VirtualJoystick> joystick;
  platform::Ref<platform::VirtualCamera> groupCamera;
  /// How far the camera swings sideways and up at the stick's full reach.
  platform::Vec3 swing = {6, 3, 0};
  /// The longest a dead runner stays framed waiting for its fall to end, in seconds.
  float deathHold = 3;

  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(platform::TypeBuilder<RunnerFraming>& t);

 private:
  void FrameRunners();

  struct Framed {
    platform::Ref<NPCController> runner;
    float deadFor = 0;  // seconds since it died
  };
  std::vector<Framed> framed_;
  platform::Vec3 baseOffset_;
};

}  // namespace game
