#pragma once
// A widget's rectangle, placed relative to its parent's rectangle: anchors are fractions of the
// parent (equal anchors pin a point, different ones stretch), pivot is the fraction of this rectangle
// that sits at the anchor point plus anchoredPosition, and size is added to the stretched anchor span
// (so it is the plain size when the anchors are equal). Units are view pixels; y grows upwards.

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

/// A rectangle in view pixels from the bottom-left.
struct ScreenRect {
  Vec2 min;
  Vec2 max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UiRect : public Component {
 public:
  Vec2 anchoredPosition;
  Vec2 size = {100, 100};
  Vec2 anchorMin = {0.5f, 0.5f};
  Vec2 anchorMax = {0.5f, 0.5f};
  Vec2 pivot = {0.5f, 0.5f};

  /// Where the rectangle lies in a view of this size. On an object with a Canvas it is the whole view;
  /// without a parent rectangle it is placed in the whole view.
  ScreenRect ComputeScreenRect(Vec2 viewSize) const;
  /// The same in the running host's view.
  ScreenRect ComputeScreenRect() const;

  static void Reflect(TypeBuilder<UiRect>& t);
};

}  // namespace platform
