#pragma once
// A collectible plate in the level: shows its value and wears its colour pair.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace game {

class Collectible : public platform::Behaviour {
 public:
  /// Writes value on the first child's label and colours the renderer's own material.
  void OnFirstFrame() override;

  int32_t value = 0;
  platform::ColorPair colorPair;

  static void Reflect(platform::TypeBuilder<Collectible>& t);
};

}  // namespace game
