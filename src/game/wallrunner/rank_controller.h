#pragma once
// Counts the runners that reached the finish trigger, minus one: the first to arrive sees -1.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"

namespace game {

class RankController : public platform::Behaviour {
 public:
  int32_t rank = -1;

  static void Reflect(platform::TypeBuilder<RankController>& t);
};

}  // namespace game
