/*
 * Moves the button with two chained local tweens, a sink and then a rise, while the pressed flag
 * turns away presses during the sink.
 */
#include "lane/button_3d.h"

#include "platform/content/type_registry.h"
#include "platform/core/trace.h"
#include "platform/scene/host.h"
#include "platform/tween/tween_engine.h"

namespace game {

void Button3D::Press() {
  if (pressed) return;
  pressed = true;
  platform::TweenEngine& tweens = host().tweens();
  // Stops a rise still running from the last press, which would pull against the new sink.
  tweens.KillAll(object(), false);
  platform::Ref<Button3D> self = this;
  tweens.MoveY(object(), kSinkDepth, kSinkDuration, platform::Space::Local).OnComplete([self] {
    if (!self) return;
    // Cleared at the bottom, so a new press can interrupt the rise.
    self->pressed = false;
    self->host().tweens().MoveY(self->object(), 0, kRiseDuration, platform::Space::Local);
  });
  if (platform::Trace::On()) platform::Trace::Emit("button", {{"name", object().name()}});
  onPressed.Invoke();
}

void Button3D::Raise() { host().tweens().MoveY(object(), 0, kRiseDuration, platform::Space::Local); }

void Button3D::Reflect(platform::TypeBuilder<Button3D>& t) {
  t.Field("onPressed", &Button3D::onPressed)
      .Field("pressed", &Button3D::pressed)
      .Method("Press", &Button3D::Press)
      .Method("Raise", &Button3D::Raise);
}

}  // namespace game
