#pragma once
// A press target on a widget that counts presses, cycling 0 to 9. The host's widget events call
// OnPointerDown when a press starts on the widget.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/pointer_down_receiver.h"

namespace game {

class TapController : public platform::Behaviour, public platform::PointerDownReceiver {
 public:
  /// A press started on the widget: counts it, wrapping past 9 to 0.
  void OnPointerDown() override;
  /// Presses counted so far, 0 to 9.
  int32_t GetCount() const { return count; }

  static void Reflect(platform::TypeBuilder<TapController>& t);

 private:
  int32_t count = 0;
};

}  // namespace game
