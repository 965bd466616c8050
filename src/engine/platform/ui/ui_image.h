#pragma once
// A sprite drawn in its UiRect, tinted by color, with the left fillAmount (0..1) of it shown.

#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class UiImage : public Component {
 public:
  /// Sprite file under assets/sprites/, without extension; "" draws a plain rectangle.
  std::string sprite;
  Rgba color = {1, 1, 1, 1};
  float fillAmount = 1;

  /// Sets fillAmount, clamped to 0..1.
  void SetFillAmount(float amount);

  static void Reflect(TypeBuilder<UiImage>& t);
};

}  // namespace platform
