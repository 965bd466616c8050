#pragma once
// One step of the bonus staircase: its index in the flight, its colour and its "x" label on two faces.
// Sits on the root of the step template, whose child "Step" carries the renderer.

#include <cstdint>

#include "platform/content/type_builder_fwd.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"

namespace platform {
class MeshRenderer;
class TextLabel;
}  // namespace platform

namespace game {

class BonusStep : public platform::Behaviour {
 public:
  /// Takes the step's own copy of the material of the renderer on "Step".
  void OnCreate() override;
  /// Stores index, colours the step and labels it "x" and index + 1.
  void SetData(int32_t index, platform::Rgba color);

  int32_t index = 0;
  platform::Ref<platform::TextLabel> textFront;
  platform::Ref<platform::TextLabel> textTop;

  static void Reflect(platform::TypeBuilder<BonusStep>& t);

 private:
  // The renderer whose own material the step colours (the material lives as long as the renderer).
  platform::Ref<platform::MeshRenderer> material;
};

}  // namespace game
