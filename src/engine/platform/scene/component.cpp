/*
 * Flips a component's enabled flag and tells its scene, if it has one.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace platform {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the scene is told, since AwakenComponent reads the flag before running OnEnabled.
  enabled_ = enabled;
  Scene* scene = owner_ ? owner_->scene() : nullptr;
  if (!scene) return;
  if (enabled)
    scene->AwakenComponent(*this);
  else if (live_)
    scene->Quiet(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

}  // namespace platform
