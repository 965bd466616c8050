/*
 * Works out a widget's rectangle from its parent's, going up the tree until a Canvas or a missing
 * parent rectangle gives the whole view.
 */
#include "platform/ui/ui_rect.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "platform/ui/canvas.h"

namespace platform {
namespace {
// t is not clamped, so anchors outside 0..1 reach beyond the parent.
Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

ScreenRect UiRect::ComputeScreenRect(Vec2 viewSize) const {
  ScreenRect view{{0, 0}, viewSize};
  if (object().Get<Canvas>()) return view;
  const SceneObject* p = object().parent();
  const UiRect* parentRect = p ? p->Get<UiRect>() : nullptr;
  ScreenRect parent = parentRect ? parentRect->ComputeScreenRect(viewSize) : view;
  Vec2 spanMin = Mix(parent.min, parent.max, anchorMin);
  Vec2 spanMax = Mix(parent.min, parent.max, anchorMax);
  // Along x, with a parent from 0 to 200, anchors and pivot 0.5, size 100 and anchoredPosition 10:
  // the span is 100 to 100, the pivot lands at 110 and the result runs from 60 to 160.
  Vec2 rectSize = (spanMax - spanMin) + size;
  Vec2 pivotAt = Mix(spanMin, spanMax, pivot) + anchoredPosition;
  Vec2 min = pivotAt - Mul(pivot, rectSize);
  return {min, min + rectSize};
}

ScreenRect UiRect::ComputeScreenRect() const {
  return ComputeScreenRect(Host::Exists() ? Host::Current().viewSize() : Vec2{720, 1280});
}

void UiRect::Reflect(TypeBuilder<UiRect>& t) {
  t.Field("anchoredPosition", &UiRect::anchoredPosition)
      .Field("size", &UiRect::size)
      .Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot);
}

}  // namespace platform
