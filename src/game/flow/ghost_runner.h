#pragma once
// The ghost of the player's best winning race of this level: a see-through copy of the player's racer
// that runs that race again beside the player, in the same lane. It has no collider and no part in the
// race: it only follows the kept placements. It also records this race's placements, and a win becomes
// the level's best when there was none or it finished sooner; beating a ghost says "NEW BEST!" on the
// cleared panel.
//
// Why placements and not a second simulation: a second world stepped every frame would double the
// physics and the behaviours, and would need its own scene; a placement a frame costs a few bytes.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/content/type_builder_fwd.h"
#include "platform/replay/ghost_track.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace game {

class GameController;

class GhostRunner : public platform::Behaviour {
 public:
  static constexpr const char* kTypeName = "GhostRunner";
  /// How much of the ghost shows.
  static constexpr float kAlpha = 0.4f;
  static constexpr const char* kNewBestText = "NEW BEST!";
  /// Under the cleared panel's title, above the coins (panel pixels from its centre).
  static constexpr platform::Vec2 kNewBestPosition = {0, 205};

  void OnFirstFrame() override;
  void OnAfterFrame() override;

  /// The level's asset index, -1 before the race scene is found.
  int32_t level = -1;
  /// A best race is kept for this level and its ghost runs.
  bool ghostRuns = false;
  /// Seconds since the player's first move (the race clock both the ghost and the record use).
  double raceTime = 0;
  /// This race beat the ghost.
  bool newBest = false;

  static void Reflect(platform::TypeBuilder<GhostRunner>& t);

 private:
  void MakeGhost();
  void Finish(bool won);
  void ShowNewBest();

  platform::Ref<GameController> controller_;
  platform::Ref<platform::SceneObject> racer_;
  platform::Ref<platform::SceneObject> ghost_;
  std::optional<platform::GhostTrack> best_;
  platform::GhostTrack race_;
  size_t cursor_ = 0;
  double start_ = -1;
  bool finished_ = false;
};

}  // namespace game
