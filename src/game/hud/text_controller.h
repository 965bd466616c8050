#pragma once
// A text standing in the world, turned to the main camera every frame, that can pulse (its first child
// is the highlight) until it is switched for good into bonus mode.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class Animator;
class TextLabel;
}  // namespace platform

namespace game {

class TextController : public platform::Behaviour {
 public:
  void OnCreate() override;
  void OnFrame() override;

  /// Shows the highlight and sets "pulse"; ignored in bonus mode.
  void StartPulse();
  /// Hides the highlight and clears "pulse"; ignored in bonus mode.
  void StopPulse();
  /// Pulse off for good.
  void SwitchToBonusMode();

  static void Reflect(platform::TypeBuilder<TextController>& t);

 private:
  void SetPulse(bool on);

  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::TextLabel> text;
  bool bonusMode = false;
};

}  // namespace game
