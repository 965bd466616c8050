#include "platform/ui/text_label.h"

#include "platform/content/type_registry.h"
#include "platform/core/trace.h"
#include "platform/scene/scene_object.h"

namespace platform {

void TextLabel::SetText(std::string_view text) {
  // Traced on every call, not only on change: a label set to the value it already shows (the coin
  // label's 0 at the start) is still what the game shows.
  if (text != text_) text_.assign(text);
  if (Trace::On()) Trace::Emit("label", {{"path", object().Path()}, {"text", text_}});
}

void TextLabel::Reflect(TypeBuilder<TextLabel>& t) {
  t.Field("text", &TextLabel::text_)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("color", &TextLabel::color)
      .Field("shadowColor", &TextLabel::shadowColor);
}

}  // namespace platform
