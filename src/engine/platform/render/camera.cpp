/*
 * Finds the main camera and converts between world points, viewport points, pixels and rays. Both
 * directions and the projection matrix take their field of view from TanHalfFov, so picking agrees
 * with what is drawn. World to screen goes through the viewport point, and the overloads without a
 * size pass in the host's view size.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {
constexpr std::string_view kMainTag = "MainCamera";

// A view without height counts as square, which avoids a division by zero.
float Aspect(Vec2 view) { return view.y > 0 ? view.x / view.y : 1.0f; }

bool IsMainCandidate(const Camera& c) { return c.IsActiveAndEnabled() && c.object().tag() == kMainTag; }
}  // namespace

Camera* Camera::Main() { return Host::Exists() ? Main(Host::Current().scene()) : nullptr; }

Camera* Camera::Main(const Scene& scene) {
  // Asked several times a frame: the scene's index of cameras spares a scan of every component.
  for (Component* c : scene.ComponentsOfType<Camera>()) {
    auto* cam = static_cast<Camera*>(c);
    // When several cameras qualify, the first in the scene's index wins; null entries are passed
    // over.
    if (cam && IsMainCandidate(*cam)) return cam;
  }
  return nullptr;
}

Vec2 Camera::HostViewSize() { return Host::Exists() ? Host::Current().viewSize() : Vec2{720, 1280}; }

float Camera::TanHalfFov(Vec2 viewSize) const {
  // Below the minimum aspect the tangent grows as the view narrows, which keeps the horizontal
  // extent constant. At aspect 0.5 the factor is 0.5625 / 0.5 = 1.125, and 1.125 * 0.5 gives
  // 0.5625 again.
  return std::tan(fieldOfView * 0.5f * kDegToRad) * std::max(1.0f, kMinAspect / Aspect(viewSize));
}

Ray Camera::ScreenPointToRay(Vec2 pixels) const { return ScreenPointToRay(pixels, HostViewSize()); }

Ray Camera::ScreenPointToRay(Vec2 pixels, Vec2 viewSize) const {
  float w = std::max(viewSize.x, 1.0f), h = std::max(viewSize.y, 1.0f);
  float t = TanHalfFov(viewSize);
  // The point on the plane one unit in front, in the camera's own axes.
  Vec3 local = {(2 * pixels.x / w - 1) * t * Aspect(viewSize), (2 * pixels.y / h - 1) * t, 1};
  Quat r = object().rotation();
  // Because local.z is 1, scaling by nearClip puts the origin exactly on the near plane, even for
  // pixels off the centre.
  return {object().position() + r * (local * nearClip), Normalized(r * local)};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const { return WorldToViewportPoint(world, HostViewSize()); }

Vec2 Camera::WorldToCanvasOffset(Vec3 world, Vec2 canvasSize) const {
  const Vec3 viewport = WorldToViewportPoint(world);
  // Moves the origin from the bottom-left corner to the centre: viewport x 0.75 on a canvas 1000
  // wide gives 750 - 500 = 250.
  return {viewport.x * canvasSize.x - canvasSize.x / 2, viewport.y * canvasSize.y - canvasSize.y / 2};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world, Vec2 viewSize) const {
  Vec3 local = Inverse(object().rotation()) * (world - object().position());
  // A point in the camera's own plane has no projection; keep it finite.
  float z = std::fabs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  float t = TanHalfFov(viewSize);
  // The depth returned is the unadjusted local.z, so callers can still tell by its sign whether
  // the point is behind the camera.
  return {0.5f + 0.5f * local.x / (z * t * Aspect(viewSize)), 0.5f + 0.5f * local.y / (z * t), local.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, HostViewSize()); }

Vec2 Camera::WorldToScreenPoint(Vec3 world, Vec2 viewSize) const {
  Vec3 v = WorldToViewportPoint(world, viewSize);
  return {v.x * viewSize.x, v.y * viewSize.y};
}

Mat4 Camera::ProjectionMatrix(Vec2 viewSize) const {
  // Turns the widened tangent back into a full angle in degrees, so narrow views are drawn with
  // the same widening.
  const float fov = 2 * std::atan(TanHalfFov(viewSize)) / kDegToRad;
  return Mat4::Perspective(fov, Aspect(viewSize), nearClip, farClip);
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip);
}

}  // namespace platform
