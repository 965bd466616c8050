/*
 * Moves its object toward the player's position plus a fixed offset on each physics step, once the
 * first frame has measured that offset.
 */
#include "camera/follow_camera.h"
#include "platform/content/type_registry.h"

namespace game {

void FollowCamera::OnFirstFrame() {
  // Set even without a player, so one assigned later is followed with whatever offset already
  // holds.
  offsetTaken_ = true;
  if (player) offset = object().position() - player->position();
}

void FollowCamera::OnPhysicsStep() {
  if (!player || !offsetTaken_) return;
  platform::Vec3 target = player->position() + offset;
  object().SetPosition(platform::Slerp(object().position(), target, smoothness));
}

void FollowCamera::Reflect(platform::TypeBuilder<FollowCamera>& t) {
  t.Field("player", &FollowCamera::player)
      .Field("smoothness", &FollowCamera::smoothness)
      .Field("offset", &FollowCamera::offset);
}

}  // namespace game
