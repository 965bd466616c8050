#pragma once
// The animated hand of the first-tap prompt: a dot rides on its fingertip, and on the first press the
// hand vanishes at once while the rest of its parent fades out.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace platform {
class UiImage;
class TextLabel;
}  // namespace platform

namespace game {

class InputController;

class TouchGesture : public platform::Behaviour {
 public:
  /// Duration of the parent's fade-out.
  static constexpr float kFadeDuration = 0.5f;

  void OnFirstFrame() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

  /// A press anywhere: hides the hand and fades its parent out.
  void OnPointerDown(platform::Vec2 position);
  /// Animation events of the hand.
  void OnHoldToShootTouchStarted();
  void OnHoldToShootTouchRemoved();
  void OnTouchStarted() {}
  void OnTouchRemoved() {}

  platform::Ref<platform::UiImage> touchDot;
  platform::Ref<platform::TextLabel> text;

  static void Reflect(platform::TypeBuilder<TouchGesture>& t);

 private:
  platform::Ref<platform::SceneObject> tip;
  platform::Ref<InputController> hub_;
};

}  // namespace game
