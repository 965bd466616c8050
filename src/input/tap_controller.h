#pragma once
// A press target on a widget that counts presses, cycling 0 to 9.

#include <cstdint>

#include "platform/content/type_registry.h"
#include "platform/scene/behaviour.h"

namespace game {

class TapController : public platform::Behaviour {
 public:
  /// A press started on the widget: counts it, wrapping past 9 to 0.
  void OnPointerDown();
  int32_t GetCount() const { return count; }

  static void Reflect(platform::TypeBuilder<TapController>& t);

 private:
  int32_t count = 0;
};

}  // namespace game
