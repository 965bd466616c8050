#pragma once
// The prompt that invites the first tap: it fades out by its animation when the level starts. Its
// texts carry a shadow, so that they read over a light theme.

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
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

  static constexpr platform::Rgba kTextShadow = {0, 0, 0, 0.55f};

 private:
  static void ShadeTexts(platform::SceneObject& o);
};

}  // namespace game
