#pragma once
// Turns the primary pointer into widget events: a button is clicked when the pointer goes down and
// comes up again on it, and a press tells the widget under it that implements PointerDownReceiver.
// The topmost widget under the pointer (the last in scene order) takes each.

#include "platform/core/math.h"
#include "platform/scene/object.h"

namespace platform {

class Scene;
class UiButton;
class PointerDownReceiver;
struct PointerState;

class UiEvents {
 public:
  /// Runs once per frame, after the pointer state of the frame is written.
  void Update(Scene& scene, const PointerState& pointer, Vec2 viewSize);

 private:
  static UiButton* ButtonAt(Scene& scene, Vec2 point, Vec2 viewSize);
  static PointerDownReceiver* ReceiverAt(Scene& scene, Vec2 point, Vec2 viewSize);
  Ref<UiButton> pressed_;
};

}  // namespace platform
