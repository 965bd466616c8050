#pragma once
// A perspective view from its object's placement, looking along the object's +Z with +Y up.
// Screen points are pixels from the bottom-left of the view; viewport points are 0..1 from the
// bottom-left, with z the distance in front of the camera along its forward. The overloads without a
// view size use the running host's view.

#include "platform/core/math.h"
#include "platform/render/ray.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;
class Scene;

class Camera : public Component {
 public:
  /// Vertical field of view in degrees, in views at least as wide as kMinAspect; a narrower view
  /// widens it so that it still sees as far to the sides (a phone taller than 9:16 loses nothing at
  /// the edges, it sees more above and below).
  float fieldOfView = 60;
  static constexpr float kMinAspect = 9.0f / 16.0f;
  float nearClip = 0.3f;
  float farClip = 1000;

  /// The first active and enabled camera on an object tagged "MainCamera" in the running host's
  /// scene, or nullptr.
  static Camera* Main();
  static Camera* Main(const Scene& scene);

  /// The ray from the near plane through a pixel of the view.
  Ray ScreenPointToRay(Vec2 pixels) const;
  Ray ScreenPointToRay(Vec2 pixels, Vec2 viewSize) const;
  /// x, y in 0..1 across the view (outside it beyond), z the distance along forward. Points behind
  /// the camera (z <= 0) come out mirrored, as with any perspective divide.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 WorldToViewportPoint(Vec3 world, Vec2 viewSize) const;
  /// Where a world point shows on a canvas of this size: its offset from the canvas centre, in the
  /// canvas's own units (the viewport point scaled by the size, less half the size).
  Vec2 WorldToCanvasOffset(Vec3 world, Vec2 canvasSize) const;
  /// The pixel a world point falls on.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  Vec2 WorldToScreenPoint(Vec3 world, Vec2 viewSize) const;
  /// Projection matrix for a view of this size (for the drawing backend).
  Mat4 ProjectionMatrix(Vec2 viewSize) const;

  static void Reflect(TypeBuilder<Camera>& t);

 private:
  static Vec2 HostViewSize();
  float TanHalfFov(Vec2 viewSize) const;
};

}  // namespace platform
