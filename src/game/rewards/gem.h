#pragma once
// A gem in the level: it only links itself to the effects service.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace game {

class EffectController;

class Gem : public platform::Behaviour {
 public:
  void OnFirstFrame() override;

  static void Reflect(platform::TypeBuilder<Gem>& t);

 private:
  platform::Ref<EffectController> effectController;
};

}  // namespace game
