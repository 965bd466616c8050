/*
 * Switches a sub-goal circle between its active marker and its completed tick by toggling the two
 * image objects. SetCompleted shows the tick at once or leaves that to OnStartTween, which the
 * scale tween calls as it begins. Both ways recolour the shadow and the circle's own image.
 */
#include "hud/subgoal_circle.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_shadow.h"

namespace game {

namespace {

void Show(platform::UiImage* image, bool shown) {
  if (image) image->object().SetActive(shown);
}

}  // namespace

void SubgoalCircle::SetActive() {
  Show(tickImage.get(), false);
  Show(activeImage.get(), true);
}

void SubgoalCircle::SetCompleted(bool animate) {
  Show(activeImage.get(), false);
  if (animate) {
    SetCompletedShadow();
    if (tickImage) {
      platform::SceneObject& tick = tickImage->object();
      // The tween is given only its end value, so the large size must be set first: the scale goes
      // from 6 to 0.5 in 0.7 seconds.
      tick.SetLocalScale(platform::Vec3::One() * kTickPopScale);
      host()
          .tweens()
          .Scale(tick, kTickScale, kTickPopSeconds)
          .SetEase(platform::Ease::OutBack)
          .OnStart([self = platform::Ref<SubgoalCircle>(this)] {
            // The callback may run after this call has returned, so it holds a Ref and tests it
            // before use.
            if (self) self->OnStartTween();
          });
    }
  } else {
    Show(tickImage.get(), true);
    SetCompletedShadow();
  }
  if (auto* image = object().Get<platform::UiImage>()) image->color = defaultColor;
}

void SubgoalCircle::OnStartTween() {
  // SetCompleted has already hidden the marker, but this method can also be called by its
  // registered name.
  Show(activeImage.get(), false);
  Show(tickImage.get(), true);
}

void SubgoalCircle::SetCompletedShadow() {
  if (auto* shadow = object().Get<platform::UiShadow>()) shadow->color = completedShadowColor;
}

void SubgoalCircle::Reflect(platform::TypeBuilder<SubgoalCircle>& t) {
  t.Field("tickImage", &SubgoalCircle::tickImage)
      .Field("activeImage", &SubgoalCircle::activeImage)
      .Field("defaultColor", &SubgoalCircle::defaultColor)
      .Field("completedShadowColor", &SubgoalCircle::completedShadowColor);
  t.Method("SetActive", &SubgoalCircle::SetActive)
      .Method("SetCompleted", &SubgoalCircle::SetCompleted)
      .Method("OnStartTween", &SubgoalCircle::OnStartTween);
}

}  // namespace game
