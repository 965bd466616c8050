#include "rewards/bonus_section.h"

#include "platform/content/type_registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "rewards/bonus_step.h"

namespace game {

void BonusSection::OnFirstFrame() {
  if (numSteps <= 0) return;
  // The last step takes the colour at (n - 1) / n, never the gradient's end.
  const float k = 1.0f / static_cast<float>(numSteps);
  for (int32_t i = 0; i < numSteps; ++i) {
    const float fi = static_cast<float>(i);
    const platform::Vec3 position = {initialOffset.x, initialOffset.y + fi * stepHeight,
                                     initialOffset.z + fi * stepDims.z};
    InstantiateStep(position, i, gradient.Evaluate(k * fi));
  }
}

// A template without a BonusStep still gives a step to stand on, just unlabelled.
void BonusSection::InstantiateStep(platform::Vec3 position, int32_t index, platform::Rgba color) {
  if (!stepPrefab) return;
  platform::SceneObject& step = object().scene()->Instantiate(*stepPrefab, &object());
  step.SetLocalPosition(position);
  if (auto* data = step.Get<BonusStep>()) data->SetData(index, color);
}

void BonusSection::Reflect(platform::TypeBuilder<BonusSection>& t) {
  t.Field("stepPrefab", &BonusSection::stepPrefab)
      .Field("stepDims", &BonusSection::stepDims)
      .Field("numSteps", &BonusSection::numSteps)
      .Field("stepHeight", &BonusSection::stepHeight)
      .Field("initialOffset", &BonusSection::initialOffset)
      .Field("gradient", &BonusSection::gradient);
}

}  // namespace game
