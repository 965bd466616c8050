#pragma once
// The start-up behaviour: keeps one copy of itself across loads, caps the frame rate and loads "Main".

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class AppController : public platform::Behaviour {
 public:
  void OnCreate() override;
  void OnFirstFrame() override;

  /// The copy that survives scene loads.
  static inline platform::Ref<AppController> instance;

  static void Reflect(platform::TypeBuilder<AppController>& t);
};

}  // namespace game
