#pragma once
// A line of text standing in the 3D world at its object's placement, read along the object's +Z.

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class WorldText : public Component {
 public:
  /// Height of a line in world units.
  float fontSize = 1;
  Rgba color = {1, 1, 1, 1};

  const std::string& text() const { return text_; }
  void SetText(std::string_view text) { text_.assign(text); }

  static void Reflect(TypeBuilder<WorldText>& t);

 private:
  std::string text_;
};

}  // namespace platform
