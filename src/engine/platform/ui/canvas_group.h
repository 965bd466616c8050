#pragma once
// Fades a widget subtree as one: alpha multiplies the opacity of every widget under its object.

#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  /// When false, the buttons under it do not react.
  bool interactable = true;

  static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace platform
