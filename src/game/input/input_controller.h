#pragma once
// The pointer event hub: turns the host's primary pointer into pointer-down, pointer-up and
// pointer-move events. One hub lives in the game scene, reached through instance().

#include "common/handler_list.h"
#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

/// Pointer pressed, at its screen position in pixels (origin bottom-left).
using OnPointerDown = platform::InplaceFunction<void(platform::Vec2)>;
/// Pointer released, at its screen position in pixels.
using OnPointerUp = platform::InplaceFunction<void(platform::Vec2)>;
/// Pointer moved: the "Mouse X" and "Mouse Y" axes and the screen position (z = 0).
using OnPointerMove = platform::InplaceFunction<void(float, float, platform::Vec3)>;

class InputController : public platform::Behaviour {
 public:
  /// The one live hub, or nullptr.
  static InputController* instance() { return _instance.get(); }

  /// Subscribes handler to pointer down; owner keys the subscription and ends it when destroyed.
  void SubscribePointerDown(const platform::Object* owner, OnPointerDown handler);
  /// Removes owner's most recent pointer-down subscription.
  void UnsubscribePointerDown(const platform::Object* owner);
  /// Subscribes handler to pointer up.
  void SubscribePointerUp(const platform::Object* owner, OnPointerUp handler);
  /// Subscribes handler to pointer move.
  void SubscribePointerMove(const platform::Object* owner, OnPointerMove handler);

  /// True while the primary pointer is held down.
  bool IsPointerHeldDown() const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

  static void Reflect(platform::TypeBuilder<InputController>& t);

 private:
  HandlerList<void(platform::Vec2)> pointerDown;
  HandlerList<void(platform::Vec2)> pointerUp;
  HandlerList<void(float, float, platform::Vec3)> pointerMove;
  static inline platform::Ref<InputController> _instance;
};

}  // namespace game
