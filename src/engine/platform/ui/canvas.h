#pragma once
// The root of a screen-space widget tree: its UiRect covers the whole view, in pixels.

#include <cstdint>

#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class Canvas final : public Component {
 public:
  /// Canvases with a higher order are drawn over lower ones.
  int32_t sortOrder = 0;

  void OnEnabled() override;
  void OnDisabled() override;
  static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace platform
