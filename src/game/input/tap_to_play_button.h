#pragma once
// The prompt that invites the first tap: it fades out by its animation when the level starts.

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"

namespace game {

class TapToPlayButton : public platform::Behaviour {
 public:
  void OnFirstFrame() override;
  /// The level started: plays the fade-out.
  void OnStart();
  /// The end of the fade-out animation: the prompt goes away.
  void OnFadeEnd();

  static void Reflect(platform::TypeBuilder<TapToPlayButton>& t);
};

}  // namespace game
