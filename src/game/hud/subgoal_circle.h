#pragma once
// One sub-goal circle on the level bar: the active sub-goal, or a completed one with a tick. Sits on the
// circle's own image, which also carries a drop shadow.

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class UiImage;
}  // namespace platform

namespace game {

class SubgoalCircle : public platform::Behaviour {
 public:
  static constexpr float kTickPopScale = 6;
  static constexpr float kTickScale = 0.5f;
  static constexpr float kTickPopSeconds = 0.7f;

  /// Hides the tick and shows the active marker.
  void SetActive();
  /// Shows the circle as completed; animated, the tick pops in six times too large and settles.
  void SetCompleted(bool animate);
  /// Swaps the active marker for the tick as the tick's tween starts.
  void OnStartTween();

  platform::Ref<platform::UiImage> tickImage;
  platform::Ref<platform::UiImage> activeImage;
  platform::Rgba defaultColor;
  platform::Rgba completedShadowColor;

  static void Reflect(platform::TypeBuilder<SubgoalCircle>& t);

 private:
  void SetCompletedShadow();
};

}  // namespace game
