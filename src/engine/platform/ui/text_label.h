#pragma once
// A line of text on a canvas. Every SetText is reported to the trace as a "label" event.

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class TextLabel : public Component {
 public:
  float fontSize = 36;
  Rgba color = {1, 1, 1, 1};
  /// Drop-shadow colour; a transparent one draws no shadow.
  Rgba shadowColor = {0, 0, 0, 0};

  const std::string& text() const { return text_; }
  /// Sets the text; when the trace is on, emits {"event": "label", path, text}.
  void SetText(std::string_view text);

  static void Reflect(TypeBuilder<TextLabel>& t);

 private:
  std::string text_;
};

}  // namespace platform
