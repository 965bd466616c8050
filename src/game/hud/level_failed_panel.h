#pragma once
// Marks the level-failed panel; it is shown as laid out in the scene.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class TextLabel;
}  // namespace platform

namespace game {

class LevelFailedPanel : public platform::Behaviour {
 public:
  /// Has no effect; kept for scene bindings.
  void SetScore(int32_t score);
  /// Has no effect; kept for scene bindings.
  void SetLevel(int32_t level);

  platform::Ref<platform::TextLabel> score;

  static void Reflect(platform::TypeBuilder<LevelFailedPanel>& t);
};

}  // namespace game
