#include "analytics/app_controller.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "platform/services/application.h"

namespace game {

void AppController::OnCreate() {
  if (instance && instance.get() != this) {
    object().scene()->Destroy(object());
    return;
  }
  instance = this;
  object().scene()->KeepAlive(object());
}

// A duplicate lives until the end of its frame; it must not load "Main" a second time.
void AppController::OnFirstFrame() {
  if (instance.get() != this) return;
  host().app().SetTargetFrameRate(60);
  host().scene().RequestLoad("Main");
}

void AppController::Reflect(platform::TypeBuilder<AppController>&) {}

}  // namespace game
