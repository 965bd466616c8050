/*
 * Turns the gate's enum value into a label and into arithmetic on a coin count. The value serves
 * as the index into two parallel tables, one for the text shown and one for the operand, and the
 * switch in CalcValue picks the operation. The first frame writes the label and sets the look.
 */
#include "rewards/multiplier.h"

#include <array>
#include <string_view>

#include "platform/content/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"

namespace game {

namespace {

// Same order as MULTIPLIER_VALUE and kOperands: MUL_3 is 9, which gives "x3" here and 3 there. A
// new operation needs an entry in both tables.
constexpr std::array<std::string_view, 16> kLabels{"$100", "$200", "$400", "$500", "-100", "-200",
                                                   "-400", "-500", "x2",   "x3",   "x4",   "x5",
                                                   "/2",   "/3",   "/4",   "/5"};
constexpr std::array<int64_t, 16> kOperands{100, 200, 400, 500, 100, 200, 400, 500, 2, 3, 4, 5, 2, 3, 4, 5};

// Two's-complement wrap of a 64-bit intermediate into 32 bits.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

std::string Multiplier::GetText() const {
  const auto i = static_cast<size_t>(value);
  return i < kLabels.size() ? std::string(kLabels[i]) : std::string();
}

int32_t Multiplier::CalcValue(int32_t input) const {
  // A negative number becomes a huge index, so the one comparison below rejects it too.
  const auto i = static_cast<size_t>(value);
  if (i >= kOperands.size()) return 0;
  const int64_t operand = kOperands[i];
  switch (value) {
    case MULTIPLIER_VALUE::ADD_100:
    case MULTIPLIER_VALUE::ADD_200:
    case MULTIPLIER_VALUE::ADD_400:
    case MULTIPLIER_VALUE::ADD_500:
      return Wrap(int64_t{input} + operand);
    case MULTIPLIER_VALUE::MIN_100:
    case MULTIPLIER_VALUE::MIN_200:
    case MULTIPLIER_VALUE::MIN_400:
    case MULTIPLIER_VALUE::MIN_500: {
      const int32_t difference = Wrap(int64_t{input} - operand);
      // 250 coins through "-400" give -150, which becomes 0.
      return difference < 0 ? 0 : difference;
    }
    case MULTIPLIER_VALUE::MUL_2:
    case MULTIPLIER_VALUE::MUL_3:
    case MULTIPLIER_VALUE::MUL_4:
    case MULTIPLIER_VALUE::MUL_5:
      // The product is formed in 64 bits, then wrapped: 1500000000 doubled comes out as
      // -1294967296.
      return Wrap(int64_t{input} * operand);
    default:
      // Only the divisions get here, since numbers outside the tables have already returned; 7
      // through "/2" gives 3.
      return static_cast<int32_t>(input / operand);
  }
}

void Multiplier::OnFirstFrame() {
  if (platform::SceneObject* label = object().FindChild("Text")) {
    text = label->Get<platform::TextLabel>();
    if (text) text->SetText(GetText());
  }
  // The look follows this flag, not the operation: a subtracting gate without it keeps its usual
  // materials.
  if (negative) WearNegativeMaterials();
}

// A gate without an inner panel changes its frame only.
void Multiplier::WearNegativeMaterials() {
  if (auto* frame = object().Get<platform::MeshRenderer>()) frame->SetSharedMaterial(negMaterialOutside);
  if (platform::SceneObject* inside = object().FindChild("Inside"))
    if (auto* panel = inside->Get<platform::MeshRenderer>()) panel->SetSharedMaterial(negMaterialInside);
}

void Multiplier::Reflect(platform::TypeBuilder<Multiplier>& t) {
  t.Field("value", &Multiplier::value)
      .Field("negative", &Multiplier::negative)
      .Field("negMaterialInside", &Multiplier::negMaterialInside)
      .Field("negMaterialOutside", &Multiplier::negMaterialOutside)
      .Field("text", &Multiplier::text);
}

}  // namespace game
