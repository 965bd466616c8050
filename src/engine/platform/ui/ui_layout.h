#pragma once
// Keeps each widget's rectangle and its transform in step, so that game code may move a widget by
// either (docs/ui-placement.md). Once a frame, before widget events and again before drawing, it walks
// the widgets under every active Canvas, parents first:
//   - a transform written since the last pass (local or world position, or a new parent) is folded
//     into the rectangle's anchoredPosition; when the rectangle was written too, the rectangle wins;
//   - then the transform is written from the rectangle: a canvas sits at its pivot point in view
//     pixels, a widget at its pivot's offset from its parent's pivot (z is left alone), so that on an
//     overlay canvas a world position is a screen position.
// Transforms are written only when they change. No allocation.

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas;
class Scene;
class SceneObject;

class UiLayout {
 public:
  /// Lays out every widget under the scene's active canvases in a view of this size.
  static void Update(const Scene& scene, Vec2 viewSize);
  /// Canvases register while enabled.
  static void Add(Canvas& canvas);
  static void Remove(Canvas& canvas);

 private:
  static void LayOutCanvas(Canvas& canvas, Vec2 viewSize);
  static void LayOutChildren(const SceneObject& parent, const UiRect::Placement& placement);
  static UiRect::Placement LayOut(UiRect& rect, const UiRect::Placement& parent);
};

}  // namespace platform
