#pragma once
// A world text whose words can be set, turned to the main camera every frame.

#include <string>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class Animator;
class TextLabel;
}  // namespace platform

namespace game {

class FloatingText : public platform::Behaviour {
 public:
  void OnCreate() override;
  void OnFrame() override;
  /// Sets the label's text.
  void SetText(const std::string& txt);

  static void Reflect(platform::TypeBuilder<FloatingText>& t);

 private:
  platform::Ref<platform::Animator> animator;
  platform::Ref<platform::TextLabel> text;
};

}  // namespace game
