#pragma once
// A picture on a screen-space overlay that follows the moving pointer.

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace game {

class HandCursor : public platform::Behaviour {
 public:
  void OnFirstFrame() override;
  /// Puts the cursor on the pointer (on an overlay canvas a world position is a screen position).
  void OnPointerMove(float mouseX, float mouseY, platform::Vec3 position);

  static void Reflect(platform::TypeBuilder<HandCursor>&) {}
};

}  // namespace game
