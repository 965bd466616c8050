/*
 * Records the racer's placement once a frame and replays the level's kept best race on a
 * see-through copy. OnFirstFrame finds the racer, loads the best track and builds the ghost;
 * OnAfterFrame then starts the clock, samples, detects the end and moves the ghost. Finish offers
 * a win to the library and announces a beaten best. Recording needs just the controller and racer,
 * so it goes on when no ghost could be made.
 */
#include "flow/ghost_runner.h"

#include <vector>

#include "flow/game_controller.h"
#include "lane/player_controller.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/replay/ghost_library.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace game {
namespace {

// Every part keeps its own colour, seen through. Behaviours go (the ears' jiggle would lag behind a
// racer that is placed, not moved): the ghost is only drawn.
void MakeSeeThrough(platform::SceneObject& o, float alpha) {
  for (const auto& component : o.components()) {
    if (auto* behaviour = dynamic_cast<platform::Behaviour*>(component.get())) {
      behaviour->SetEnabled(false);
      o.scene()->DestroyComponent(*behaviour);
    }
  }
  std::vector<platform::MeshRenderer*> renderers;
  o.GetAll(renderers);
  for (platform::MeshRenderer* r : renderers) {
    const platform::Material* m = r->drawnMaterial();
    // An override colour wins, then the material's two colours multiplied, then white. A
    // baseColor.r of 0.5 with a color.r of 0.8 gives 0.4. Whatever alpha was there is replaced
    // below.
    platform::Rgba c = r->overrideColor ? r->color
                       : m              ? platform::Rgba{m->baseColor.r * m->color.r, m->baseColor.g * m->color.g,
                                            m->baseColor.b * m->color.b, 1}
                                        : platform::Rgba{1, 1, 1, 1};
    c.a = alpha;
    // The colour goes on the renderer, not into the material, which the racer's own renderers may
    // share.
    r->overrideColor = true;
    r->color = c;
  }
  for (platform::SceneObject* child : o.children()) MakeSeeThrough(*child, alpha);
}

// A copy with a collider or a body would join the physics world, and the race with it.
bool TakesPartInPhysics(const platform::SceneObject& o) {
  if (o.Get<platform::Collider>() || o.Get<platform::RigidBody>()) return true;
  for (const platform::SceneObject* child : o.children())
    if (TakesPartInPhysics(*child)) return true;
  return false;
}

}  // namespace

void GhostRunner::OnFirstFrame() {
  GameController* controller = GameController::instance();
  PlayerController* player = controller ? controller->playerController.get() : nullptr;
  if (!player) return;
  // Set after the player is found: OnAfterFrame does nothing while this is null, so a scene
  // without a player records nothing.
  controller_ = controller;
  level = controller->normLevelIndex;
  platform::SceneObject* model = player->object().FindChild("Model");
  racer_ = model ? model : &player->object();
  // Room for 7200 samples, two minutes at 60 frames a second; a longer race makes the vector grow.
  race_.samples.reserve(60 * 120);
  if (platform::GhostLibrary* library = host().ghosts()) best_ = library->Best(level);
  if (!best_ || best_->samples.empty()) return;
  // Checked on the racer before copying. Returning here leaves best_ set, so Finish still compares
  // this race with it.
  if (TakesPartInPhysics(*racer_)) {
    platform::Warning("the racer's model has a collider or a body; no ghost runs");
    return;
  }
  MakeGhost();
}

void GhostRunner::MakeGhost() {
  platform::SceneObject& ghost = object().scene()->Instantiate(*racer_, &object());
  ghost.set_name("Ghost");
  MakeSeeThrough(ghost, kAlpha);
  ghost_ = &ghost;
  ghostRuns = true;
  // A local cursor, so the replay's cursor_ still begins at 0. The ghost waits at its first
  // placement until the clock starts.
  size_t first = 0;
  const platform::GhostSample at = best_->At(0, first);
  ghost.SetPosition(at.position);
  ghost.SetRotation(at.rotation);
  if (platform::Trace::On())
    platform::Trace::Emit("ghost", {{"level", level}, {"finish", best_->finishTime}});
}

void GhostRunner::OnAfterFrame() {
  if (!controller_ || !racer_) return;
  const GAME_STATE state = controller_->gameState;
  const double now = host().time().time;
  // A negative start_ means the clock has not started. The first frame seen outside LEVEL_START
  // becomes time 0: if that is at 12.5, a frame at 13.0 has raceTime 0.5.
  if (start_ < 0) {
    if (state == GAME_STATE::LEVEL_START) return;
    start_ = now;
  }
  raceTime = now - start_;
  if (!finished_) {
    if (race_.samples.size() < platform::GhostTrack::kMaxSamples)
      race_.samples.push_back({raceTime, racer_->position(), racer_->rotation()});
    // Leaving LEVEL_PLAYING ends the recording, after this frame's sample is in. The two fail
    // states count as a loss, any other state as a win.
    if (state != GAME_STATE::LEVEL_PLAYING) Finish(state != GAME_STATE::LEVEL_FAIL &&
                                                   state != GAME_STATE::LEVEL_FAILED_PANEL);
  }
  // Outside the finished_ test, so the ghost keeps following its track after the player's race has
  // ended.
  if (ghost_) {
    const platform::GhostSample at = best_->At(raceTime, cursor_);
    ghost_->SetPosition(at.position);
    ghost_->SetRotation(at.rotation);
  }
}

void GhostRunner::Finish(bool won) {
  // Set before the early return, so a lost race also stops recording and Finish runs once.
  finished_ = true;
  // A race too long to keep whole is no best.
  if (!won || race_.samples.size() >= platform::GhostTrack::kMaxSamples) return;
  race_.finishTime = platform::GhostTrack::KeptTime(raceTime);
  // Strictly sooner: an equal time is no new best, and neither is a first win, which has no best_
  // to beat.
  newBest = best_ && race_.finishTime < best_->finishTime;
  // Offered whether or not newBest is set, so a first win reaches the library too.
  if (platform::GhostLibrary* library = host().ghosts()) library->Offer(level, race_);
  if (newBest) ShowNewBest();
}

// A line of the panel's own title, so it reads in the panel's type.
void GhostRunner::ShowNewBest() {
  platform::SceneObject* panel = controller_->levelClearedPanel.get();
  platform::SceneObject* title = panel ? panel->FindChild("Title") : nullptr;
  if (!title) return;
  platform::SceneObject& line = object().scene()->Instantiate(*title, panel);
  line.set_name("NewBest");
  if (auto* rect = line.Get<platform::UiRect>()) {
    rect->anchoredPosition = kNewBestPosition;
    rect->size = {600, 80};
  }
  if (auto* label = line.Get<platform::TextLabel>()) {
    label->fontSize = 52;
    label->color = {1.0f, 0.84f, 0.2f, 1};
    label->SetText(kNewBestText);
  }
}

void GhostRunner::Reflect(platform::TypeBuilder<GhostRunner>& t) {
  t.Field("level", &GhostRunner::level)
      .Field("ghostRuns", &GhostRunner::ghostRuns)
      .Field("newBest", &GhostRunner::newBest);
}

}  // namespace game
