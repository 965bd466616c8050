/*
 * Looks an object up by name or path and gives its point in view pixels, or nothing when it cannot
 * be placed.
 */
#include "app/screen_point.h"

#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"

namespace app {

std::optional<platform::Vec2> ScreenPointOf(platform::Host& host, std::string_view nameOrPath) {
  platform::SceneObject* o = host.scene().Find(nameOrPath);
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  if (auto* rect = o->Get<platform::UiRect>()) return rect->ComputeScreenRect(host.viewSize()).center();
  platform::Camera* camera = platform::Camera::Main(host.scene());
  if (!camera) return std::nullopt;
  platform::Vec3 v = camera->WorldToViewportPoint(o->position(), host.viewSize());
  if (v.z <= 0) return std::nullopt;  // behind the camera
  // Viewport coordinates are fractions of the view: (0.5, 0.25) in a 720x1280 view gives (360,
  // 320).
  return platform::Vec2{v.x * host.viewSize().x, v.y * host.viewSize().y};
}

}  // namespace app
