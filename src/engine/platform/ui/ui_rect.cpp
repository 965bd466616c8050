#include "platform/ui/ui_rect.h"

#include "platform/content/type_registry.h"
#include "platform/scene/host.h"
#include "platform/ui/canvas.h"

namespace platform {
namespace {
Vec2 Mix(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 XY(Vec3 v) { return {v.x, v.y}; }
}  // namespace

UiRect::Placement UiRect::ViewPlacement(Vec2 viewSize, Vec2 pivot) {
  Vec2 at = Mul(viewSize, pivot);
  return {{{0, 0}, viewSize}, at, at, {1, 1}};
}

UiRect::Placement UiRect::PlaceAsCanvas(Vec2 viewSize) const {
  Placement view = ViewPlacement(viewSize, pivot);
  view.scale = XY(object().localScale());
  return view;
}

UiRect::Placement UiRect::Place(Vec2 viewSize) const {
  if (object().Get<Canvas>()) return PlaceAsCanvas(viewSize);
  const SceneObject* p = object().parent();
  const UiRect* parentRect = p ? p->Get<UiRect>() : nullptr;
  return PlaceIn(parentRect ? parentRect->Place(viewSize) : ViewPlacement(viewSize));
}

UiRect::Placement UiRect::PlaceIn(const Placement& parent) const {
  Vec2 spanMin = Mix(parent.layout.min, parent.layout.max, anchorMin);
  Vec2 spanMax = Mix(parent.layout.min, parent.layout.max, anchorMax);
  Vec2 rectSize = (spanMax - spanMin) + size;
  Vec2 pivotAt = Mix(spanMin, spanMax, pivot) + anchoredPosition;
  Vec2 min = pivotAt - Mul(pivot, rectSize);
  Vec2 screenPivot = parent.screenPivot + Mul(parent.scale, pivotAt - parent.layoutPivot);
  return {{min, min + rectSize}, pivotAt, screenPivot, Mul(parent.scale, XY(object().localScale()))};
}

ScreenRect UiRect::ComputeScreenRect(Vec2 viewSize) const {
  Placement p = Place(viewSize);
  Vec2 shown = Mul(p.layout.size(), p.scale);
  Vec2 min = p.screenPivot - Mul(pivot, shown);
  return {min, min + shown};
}

ScreenRect UiRect::ComputeScreenRect() const {
  return ComputeScreenRect(Host::Exists() ? Host::Current().viewSize() : Vec2{720, 1280});
}

void UiRect::OnCreate() {
  // A transform already off its parent's pivot when the widget comes to life was placed by code (or
  // by content that means it): the first layout takes it. At the pivot, the rectangle places it.
  seenLocal_ = XY(object().localPosition());
  seenAnchored_ = anchoredPosition;
  seenParent_ = object().parent();
  transformPending_ = seenLocal_ != Vec2{};
  placedValid_ = false;  // a copy brings its original's placement, which its transform may not hold
}

void UiRect::Reflect(TypeBuilder<UiRect>& t) {
  t.Field("anchoredPosition", &UiRect::anchoredPosition)
      .Field("size", &UiRect::size)
      .Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot);
}

}  // namespace platform
