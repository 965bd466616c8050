#pragma once
// One icon per sub-level; passed ones wear another sprite.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class SublevelCounter : public platform::Behaviour {
 public:
  /// Shows the first numSublevels icons and hides the rest.
  void SetNumSublevels(int32_t numSublevels);
  /// Icon index takes passedSublevelSprite.
  void UpdateSublevelCounter(int32_t index);

  std::vector<platform::Ref<platform::SceneObject>> sublevelIcons;
  std::string passedSublevelSprite;

  static void Reflect(platform::TypeBuilder<SublevelCounter>& t);
};

}  // namespace game
