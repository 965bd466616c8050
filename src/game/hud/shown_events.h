#pragma once
// Calls its bindings once, delay seconds after its object is first shown: the panels' "on appear"
// events (picking the emoji and the text, showing a motivation text).

#include "platform/content/type_builder_fwd.h"
#include "platform/routine/timed_routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/event.h"

namespace game {

class ShownEvents : public platform::Behaviour {
 public:
  float delay = 0;
  platform::Event onShown;

  /// Fires in the first frame, after every behaviour of the load has had its first-frame step.
  void OnFrame() override;

  static void Reflect(platform::TypeBuilder<ShownEvents>& t);

 private:
  platform::TimedRoutine FireAfterDelay();

  bool fired_ = false;
};

}  // namespace game
