#pragma once
// Implemented by a component on a widget that wants to know when a press starts on it. UiEvents tells
// the topmost such widget under the pointer.

namespace platform {

class PointerDownReceiver {
 public:
  virtual ~PointerDownReceiver() = default;
  /// A press of the primary pointer started on this widget.
  virtual void OnPointerDown() = 0;
};

}  // namespace platform
