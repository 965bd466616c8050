#pragma once
// How a winner reaches the bonus staircase: a press during the bonus second (from the finish until the
// cleared panel) sends the player's racer leaping onto a step, and that step is collected at once. The
// bigger the lead over the rival at the finish, the higher the step: one step per blocksPerStep blocks
// of lead, the first for a lead of up to blocksPerStep. The lead is taken in the finish frame, so a
// later tap in the second earns the same step. The level's "TAP FOR BONUS!" text shows only in that
// second. Lives in the game scene; finds the level's staircase when it is needed.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class BonusSection;
class BonusStep;
class GameController;

class BonusRun : public platform::Behaviour {
 public:
  int32_t blocksPerStep = 2;
  float leapDuration = 0.45f;
  float leapPower = 1.5f;
  /// How much larger the bonus text is drawn in its second than the level lays it out.
  static constexpr float kBonusTextScale = 1.1f;

  /// Listens to the pointer hub and the level's end; hides the bonus text until the bonus second.
  void OnFirstFrame() override;
  /// A press seen this frame leaps after the racers' own steps, so the leap has the racer to itself.
  void OnAfterFrame() override;
  /// The step a lead of this many blocks earns on this staircase (nullptr without steps).
  BonusStep* StepForLead(const BonusSection& section, int32_t lead) const;

  static void Reflect(platform::TypeBuilder<BonusRun>& t);

 private:
  void OnPointerDown();
  void OnLevelOver(bool won);
  void Leap();
  int32_t Lead() const;
  /// Shows the bonus texts beside the staircase, pulsing, in the middle of the held camera's view.
  void ShowBonusText();
  /// Hides them; forGood also switches them out of pulsing.
  void HideBonusText(bool forGood);

  platform::Ref<GameController> gameController;
  bool pressed_ = false;
  bool leapt_ = false;
  bool textShown_ = false;
  int32_t lead_ = 0;
};

}  // namespace game
