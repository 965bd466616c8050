/*
 * Puts each child of runners into the camera group when the game's start event fires, then polls
 * them every frame and takes the dead ones out. Independently of that, the joystick shifts the
 * camera's follow offset. The offset found on the first frame is kept as the base, so the swing is
 * recomputed from it and doesn't accumulate.
 */
#include "wallrunner/runner_framing.h"

#include "camera/camera_target_group_controller.h"
#include "flow/game_controller.h"
#include "input/virtual_joystick.h"
#include "platform/camrig/virtual_camera.h"
#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "wallrunner/npc_controller.h"

namespace game {

void RunnerFraming::OnFirstFrame() {
  if (groupCamera) baseOffset_ = groupCamera->followOffset;
  if (GameController* game = GameController::instance())
    game->onStart.Subscribe(&object(), [self = platform::Ref<RunnerFraming>(this)] {
      if (self) self->FrameRunners();
    });
}

void RunnerFraming::FrameRunners() {
  if (!runners || !group) return;
  framed_.clear();
  for (platform::SceneObject* child : runners->children()) {
    group->AddMember(child);
    // A child without an NPCController joins the group too, but OnFrame skips its entry and so
    // never removes it.
    framed_.push_back({child->Get<NPCController>()});
  }
}

void RunnerFraming::OnFrame() {
  const float dt = host().time().deltaTime;
  for (Framed& f : framed_) {
    if (!f.runner || f.runner->currentState() != NPC_STATE::DEATH) continue;
    f.deadFor += dt;
    // Whichever comes first releases the runner: its death having played, or deathHold running
    // out. With a hold of 3 and frames of 0.5 s, the sixth dead frame reaches 3 and passes.
    if (!f.runner->DeathPlayed() && f.deadFor < deathHold) continue;
    group->RemoveMember(&f.runner->object());
    f.runner = nullptr;  // asked once; the ramp takes it from here
  }
  if (joystick && groupCamera) {
    // Scaled by the stick's reach: a knob at full reach sideways gives 1, so a swing.x of 6 moves
    // the camera by 6.
    const platform::Vec3 knob = joystick->knobOffset() * (1 / VirtualJoystick::kKnobReach);
    groupCamera->followOffset = baseOffset_ + platform::Vec3{knob.x * swing.x, knob.y * swing.y, 0};
  }
}

void RunnerFraming::Reflect(platform::TypeBuilder<RunnerFraming>& t) {
  t.Field("runners", &RunnerFraming::runners)
      .Field("group", &RunnerFraming::group)
      .Field("joystick", &RunnerFraming::joystick)
      .Field("groupCamera", &RunnerFraming::groupCamera)
      .Field("swing", &RunnerFraming::swing)
      .Field("deathHold", &RunnerFraming::deathHold);
}

}  // namespace game
