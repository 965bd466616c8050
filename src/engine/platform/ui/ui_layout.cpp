/*
 * Settles each widget's rectangle against its transform, walking down from the registered canvases
 * of one scene. A canvas yields a placement, LayOutChildren hands it down, and LayOut returns the
 * one in which the widget's own children are placed, so a parent must be finished first. What the
 * last pass saw and computed is kept in the UiRect itself, and comparing with it tells which side
 * was written since.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace platform {
namespace {

// Built on first use, so a canvas can register whatever the order of static initialization. The
// pointers are not owned.
std::vector<Canvas*>& Canvases() {
  static std::vector<Canvas*> live;
  return live;
}

Vec2 XY(Vec3 v) { return {v.x, v.y}; }

// Bits, not float equality: -0 and 0, or two NaNs, may place differently. Compared a pair of floats
// at a time, with an early way out.
template <typename T>
bool SameBits(const T& a, const T& b) {
  // The loop reads eight bytes a step, so any other size would run past the end: a Vec2 takes one
  // step, a Placement five.
  static_assert(sizeof(T) % sizeof(uint64_t) == 0 && std::is_trivially_copyable_v<T>);
  for (size_t i = 0; i < sizeof(T); i += sizeof(uint64_t)) {
    uint64_t x, y;
    std::memcpy(&x, reinterpret_cast<const char*>(&a) + i, sizeof x);
    std::memcpy(&y, reinterpret_cast<const char*>(&b) + i, sizeof y);
    if (x != y) return false;
  }
  return true;
}

void SetLocalXY(SceneObject& o, Vec2 xy) {
  Vec3 local = o.localPosition();
  if (local.x != xy.x || local.y != xy.y) o.SetLocalPosition({xy.x, xy.y, local.z});
}

}  // namespace

void UiLayout::Add(Canvas& canvas) { Canvases().push_back(&canvas); }
void UiLayout::Remove(Canvas& canvas) { std::erase(Canvases(), &canvas); }

void UiLayout::Update(const Scene& scene, Vec2 viewSize) {
  for (Canvas* canvas : Canvases())
    if (canvas->object().scene() == &scene) LayOutCanvas(*canvas, viewSize);
}

void UiLayout::LayOutCanvas(Canvas& canvas, Vec2 viewSize) {
  SceneObject& o = canvas.object();
  const UiRect* rect = o.Get<UiRect>();
  UiRect::Placement placement = rect ? rect->PlaceAsCanvas(viewSize) : UiRect::ViewPlacement(viewSize);
  // Compared and set in world space, so a canvas whose object has a parent still lands on its
  // pivot point.
  if (XY(o.position()) != placement.screenPivot) {
    Vec3 at = o.position();
    o.SetPosition({placement.screenPivot.x, placement.screenPivot.y, at.z});
  }
  LayOutChildren(o, placement);
}

void UiLayout::LayOutChildren(const SceneObject& parent, const UiRect::Placement& placement) {
  for (SceneObject* child : parent.children()) {
    if (!child->activeSelf()) continue;
    UiRect* rect = child->Get<UiRect>();
    if (!rect || !rect->enabled()) continue;  // not a widget: its subtree is not laid out
    LayOutChildren(*child, LayOut(*rect, placement));
  }
}

UiRect::Placement UiLayout::LayOut(UiRect& rect, const UiRect::Placement& parent) {
  SceneObject& o = rect.object();
  const Vec2 local = XY(o.localPosition());
  // A new parent counts as a move even if the local position is unchanged, because the same offset
  // now starts from another pivot.
  const bool moved = rect.transformPending_ || local != rect.seenLocal_ || o.parent() != rect.seenParent_;
  const bool rectWritten = rect.anchoredPosition != rect.seenAnchored_;
  const Vec2 scale = XY(o.localScale());
  // Neither side written and the same inputs: the last pass's placement, and the transform already
  // holds its offset (local equals seenLocal_, which is that offset), so nothing is written.
  const UiRect::PlaceInputs& last = rect.placedFrom_;
  static_assert(sizeof(UiRect::Placement) == 10 * sizeof(float), "no padding to compare");
  if (!moved && !rectWritten && rect.placedValid_ && SameBits(rect.anchoredPosition, last.anchoredPosition) &&
      SameBits(scale, last.scale) && SameBits(rect.size, last.size) &&
      SameBits(rect.anchorMin, last.anchorMin) && SameBits(rect.anchorMax, last.anchorMax) &&
      SameBits(rect.pivot, last.pivot) && SameBits(parent, last.parent))
    return rect.placed_;
  const UiRect::PlaceInputs inputs = {
      parent, rect.anchoredPosition, rect.size, rect.anchorMin, rect.anchorMax, rect.pivot, scale};
  UiRect::Placement placement = rect.PlaceIn(parent);
  Vec2 offset = placement.layoutPivot - parent.layoutPivot;
  // A pass that folds in a move is not cached: inputs was captured before anchoredPosition
  // changed. The next pass computes the placement again and stores it.
  rect.placedValid_ = !moved || rectWritten;
  if (moved && !rectWritten) {
    // Shifts the rectangle by the distance the transform was moved: with anchoredPosition.x 20,
    // offset.x 120 and local.x 150, anchoredPosition.x becomes 50.
    rect.anchoredPosition = rect.anchoredPosition + (local - offset);
    placement = rect.PlaceIn(parent);
    offset = local;  // exactly what was written, not a rounded recomputation
  }
  if (rect.placedValid_) {
    rect.placedFrom_ = inputs;
    rect.placed_ = placement;
  }
  SetLocalXY(o, offset);
  rect.seenLocal_ = offset;
  rect.seenAnchored_ = rect.anchoredPosition;
  rect.seenParent_ = o.parent();
  rect.transformPending_ = false;
  return placement;
}

}  // namespace platform
