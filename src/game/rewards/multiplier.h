#pragma once
// A gate that shows one coin operation and can apply it to a value; a negative gate wears a second
// pair of materials. The gate's frame is its own renderer (the first slot) and its inner panel the
// renderer of its child "Inside" (the second slot).

#include <cstdint>
#include <string>

#include "platform/content/type_builder_fwd.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/object.h"
#include "rewards/multiplier_value.h"

namespace platform {
class Material;
class TextLabel;
}  // namespace platform

namespace game {

class Multiplier : public platform::Behaviour {
 public:
  /// Labels the gate and, when negative, puts on the negative materials.
  void OnFirstFrame() override;
  /// "$100", "-200", "x3", "/2"...; "" for a number outside the enumeration.
  std::string GetText() const;
  /// value applied to input in 32-bit arithmetic that wraps; subtractions stop at 0, divisions
  /// truncate toward zero; 0 for a number outside the enumeration.
  int32_t CalcValue(int32_t input) const;

  MULTIPLIER_VALUE value = MULTIPLIER_VALUE::ADD_100;
  bool negative = false;
  const platform::Material* negMaterialInside = nullptr;
  const platform::Material* negMaterialOutside = nullptr;

  static void Reflect(platform::TypeBuilder<Multiplier>& t);

 private:
  void WearNegativeMaterials();

  platform::Ref<platform::TextLabel> text;
};

}  // namespace game
