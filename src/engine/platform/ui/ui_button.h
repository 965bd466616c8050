#pragma once
// A pressable widget: Click() runs the onClick bindings while the button is interactable.

#include "platform/scene/component.h"
#include "platform/scene/event.h"

namespace platform {

template <typename T>
class TypeBuilder;

class UiButton : public Component {
 public:
  bool interactable = true;
  Event onClick;

  /// Invokes onClick if the button is interactable and active and no CanvasGroup above it forbids
  /// input; returns whether it did.
  bool Click();

  static void Reflect(TypeBuilder<UiButton>& t);
};

}  // namespace platform
