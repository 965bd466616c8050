#pragma once
// The facing step of the world texts: the object looks along the line from the main camera to itself,
// world up kept, so its text is read straight on.

#include "platform/core/math.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace game {

inline void FaceMainCamera(platform::SceneObject& object) {
  const platform::Camera* camera = platform::Camera::Main();
  if (!camera) return;
  object.SetRotation(
      platform::LookRotation(object.position() - camera->object().position(), platform::Vec3::Up()));
}

}  // namespace game
