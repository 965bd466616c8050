#pragma once
// The cleared panel's SHARE RUN button: shown when the race just cleared can go into a link (the web
// build; the desktop hands no links on, so there it stays hidden); a press hands the link on.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_object.h"

namespace game {

class ShareRun : public platform::Behaviour {
 public:
  static constexpr const char* kLabel = "SHARE RUN";

  /// The panel shows: the button with it when the race can be shared.
  void Offer();
  /// The button's press.
  void Share();

  platform::Ref<platform::SceneObject> button;

  static void Reflect(platform::TypeBuilder<ShareRun>& t);
};

}  // namespace game
