#pragma once
// Numbers a collider of the wall-run course: later surfaces have higher numbers, which is how a runner
// tells a surface further along from the one it stands on.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"

namespace game {

class Surface : public platform::Behaviour {
 public:
  int32_t index = 0;

  static void Reflect(platform::TypeBuilder<Surface>& t);
};

}  // namespace game
