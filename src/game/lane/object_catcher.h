#pragma once
// A trigger volume that switches off stray objects falling into it.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"

namespace game {

class ObjectCatcher : public platform::Behaviour {
 public:
  void OnFirstFrame() override { ready_ = true; }
  /// Deactivates the entering object unless it is tagged "Base" or "Sphere".
  void OnTriggerEntered(platform::Collider& other) override;

  static void Reflect(platform::TypeBuilder<ObjectCatcher>&) {}

 private:
  bool ready_ = false;  // the level is still being laid out before the first frame
};

}  // namespace game
