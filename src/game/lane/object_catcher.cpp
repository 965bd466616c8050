/*
 * Switches off what enters the volume, ignoring entries until the first frame has set ready_.
 */
#include "lane/object_catcher.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace game {

void ObjectCatcher::OnTriggerEntered(platform::Collider& other) {
  if (!ready_) return;
  const std::string& tag = other.object().tag();
  if (tag == "Base" || tag == "Sphere") return;
  other.object().SetActive(false);
}

}  // namespace game
