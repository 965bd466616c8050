#pragma once
// A drop shadow drawn under the widget of its object, offset by distance pixels.

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class UiShadow : public Component {
 public:
  Rgba color = {0, 0, 0, 0.5f};
  Vec2 distance = {1, -1};

  static void Reflect(TypeBuilder<UiShadow>& t);
};

}  // namespace platform
