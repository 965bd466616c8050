#pragma once
// One guided sequence of presses: a hand on the screen points at the current target and a ring lies on
// the ground under it; a press on the target hides both, and a second later they move on to the next
// target, until the list is done. A press on the coming target made during that second counts too, so
// the hand never waits on a button already pressed. The hand and the ring go when the level is decided,
// and while a tutorial runs the first-tap prompt shows no hand of its own: one hand at a time.
// Disabled in the scene until TutorialManager picks it for the level.

#include <cstdint>
#include <vector>

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/routine/timed_routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace platform {
class UiRect;
}

namespace game {

class InputController;

class Tutorial : public platform::Behaviour {
 public:
  /// Radius of the press cast that looks for the target.
  static constexpr float kPressRadius = 0.3f;
  /// Height of the ring above the ground plane.
  static constexpr float kCircleHeight = 0.5f;
  /// Under a raised target, the ring's distance below the bottom of its box.
  static constexpr float kCircleGap = 0.02f;
  /// Wait between a press on a target and the hand on the next one.
  static constexpr float kStepDelay = 1.0f;
  /// Duration of the hand's fades.
  static constexpr float kFadeDuration = 0.5f;

  void OnFirstFrame() override;
  void OnDestroyed() override;

  /// A press at a screen point: on the current target it hides hand and ring and moves on.
  void OnPointerDown(platform::Vec2 pos);
  /// Puts the hand over a world point: its screen point, from the canvas centre, at depth 1.
  void PlaceTapGesture(platform::Vec3 position);
  /// Fades the hand in; it is active from the start of the fade.
  void ShowTouchGesture();
  /// Fades the hand out; it is inactive from the start of the fade.
  void HideTouchGesture();
  void ShowTouchCircle();
  void HideTouchCircle();
  /// Waits a second, then shows hand and ring on the next target.
  platform::TimedRoutine GotoNextStep();
  /// Whether position is (approximately) the current target's world position.
  bool CheckTarget(platform::Vec3 position) const;
  /// Hides hand and ring for good (the level is decided).
  void Finish();

  std::vector<platform::Ref<platform::SceneObject>> points;
  platform::Ref<platform::SceneObject> touchGesture;
  platform::Ref<platform::SceneObject> touchCircle;
  platform::Ref<platform::UiRect> canvasRectTransform;
  int32_t currentIndex = 0;

  static void Reflect(platform::TypeBuilder<Tutorial>& t);

 private:
  platform::SceneObject* CurrentTarget() const;
  platform::SceneObject* Target(int32_t index) const;
  /// The scene object a press at this screen point meets first, or nullptr.
  platform::SceneObject* PressedObject(platform::Vec2 pos) const;
  /// Hides the first-tap prompt's hand and dot.
  void HideTapPromptHand();
  /// Hand over the current target and ring under it.
  void PlaceOnCurrentTarget();
  void FadeTouchGesture(float alpha, bool active);

  platform::Ref<InputController> hub_;
  int32_t pendingSteps_ = 0;   // step changes waiting out their second
  int32_t pressedAhead_ = -1;  // a target pressed during the wait, before it was shown
  bool finished_ = false;
};

}  // namespace game
