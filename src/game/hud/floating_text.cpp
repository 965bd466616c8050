/*
 * Keeps a text label facing the main camera and passes new words to it; the sibling components are
 * looked up once, on creation.
 */
#include "hud/floating_text.h"

#include <string>

#include "hud/face_camera.h"
#include "platform/anim/animator.h"
#include "platform/content/type_registry.h"
#include "platform/ui/text_label.h"

namespace game {

void FloatingText::OnCreate() {
  animator = object().Get<platform::Animator>();
  text = object().Get<platform::TextLabel>();
}

void FloatingText::OnFrame() { FaceMainCamera(object()); }

void FloatingText::SetText(const std::string& txt) {
  // Without a label on the object the new text is dropped.
  if (text) text->SetText(txt);
}

void FloatingText::Reflect(platform::TypeBuilder<FloatingText>& t) {
  t.Field("animator", &FloatingText::animator).Field("text", &FloatingText::text);
  t.Method("SetText", &FloatingText::SetText);
}

}  // namespace game
