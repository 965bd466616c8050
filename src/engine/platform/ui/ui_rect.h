#pragma once
// A widget's rectangle, placed relative to its parent's rectangle: anchors are fractions of the
// parent (equal anchors pin a point, different ones stretch), pivot is the fraction of this rectangle
// that sits at the anchor point plus anchoredPosition, and size is added to the stretched anchor span
// (so it is the plain size when the anchors are equal). Units are view pixels; y grows upwards.
//
// The rectangle is where a widget is on screen; its transform is kept in step by UiLayout (see
// docs/ui-placement.md): game code may move a widget through either, and both move it. The objects'
// local scales (x, y) scale a widget and its subtree about its pivot; rotations are not applied.

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;
class UiLayout;

/// A rectangle in view pixels from the bottom-left.
struct ScreenRect {
  Vec2 min;
  Vec2 max;
  Vec2 center() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UiRect final : public Component {
 public:
  Vec2 anchoredPosition;
  Vec2 size = {100, 100};
  Vec2 anchorMin = {0.5f, 0.5f};
  Vec2 anchorMax = {0.5f, 0.5f};
  Vec2 pivot = {0.5f, 0.5f};

  /// Where the rectangle lies in a view of this size, scales included. On an object with a Canvas it
  /// is the whole view; without a parent rectangle it is placed in the whole view.
  ScreenRect ComputeScreenRect(Vec2 viewSize) const;
  /// The same in the running host's view.
  ScreenRect ComputeScreenRect() const;

  void OnCreate() override;
  static void Reflect(TypeBuilder<UiRect>& t);

 private:
  friend class UiLayout;
  /// Unscaled placement: the rectangle before scales, its pivot point on screen and the scale that
  /// applies to its contents (its own and its ancestors').
  struct Placement {
    ScreenRect layout;
    Vec2 layoutPivot;
    Vec2 screenPivot;
    Vec2 scale;
  };
  /// The placement of the whole view, as the parent of a canvas's direct widgets.
  static Placement ViewPlacement(Vec2 viewSize, Vec2 pivot = {0.5f, 0.5f});
  Placement Place(Vec2 viewSize) const;
  /// The rectangle of an object known to have a Canvas: the whole view.
  Placement PlaceAsCanvas(Vec2 viewSize) const;
  /// Placed in a parent whose placement is known (the layout walks down the tree with it).
  Placement PlaceIn(const Placement& parent) const;

  /// Everything PlaceIn reads: the same inputs, bit for bit, give the same placement.
  struct PlaceInputs {
    Placement parent;
    Vec2 anchoredPosition, size, anchorMin, anchorMax, pivot, scale;
  };

  // What the layout last wrote or saw, to tell which side game code changed since.
  Vec2 seenLocal_;
  Vec2 seenAnchored_;
  const SceneObject* seenParent_ = nullptr;
  bool transformPending_ = false;
  // The last placement the layout computed without a transform to fold in, and from what: most
  // widgets stand still, and their layout is then a compare.
  PlaceInputs placedFrom_;
  Placement placed_;
  bool placedValid_ = false;
};

}  // namespace platform
