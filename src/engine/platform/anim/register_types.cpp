/*
 * Ties the clip, controller and animator types to their string names in the registry that the
 * caller passes in.
 */
#include "platform/anim/register_types.h"

#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/content/type_registry.h"

namespace platform {

void RegisterAnimTypes(TypeRegistry& registry) {
  registry.Add<AnimationClip>("AnimationClip");
  registry.Add<AnimatorController>("AnimatorController");
  registry.Add<Animator>("Animator");
}

}  // namespace platform
