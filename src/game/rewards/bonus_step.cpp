/*
 * Prepares a step in two stages: OnCreate must find the renderer first, because SetData colours
 * only through that reference. A template without the child "Step" still gets its index and
 * labels.
 */
#include "rewards/bonus_step.h"

#include <string>

#include "platform/content/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"

namespace game {

void BonusStep::OnCreate() {
  platform::SceneObject* step = object().FindChild("Step");
  platform::MeshRenderer* renderer = step ? step->Get<platform::MeshRenderer>() : nullptr;
  if (!renderer) return;
  // Called for its effect alone, so that the copy exists before any colour is set.
  renderer->material();
  material = renderer;
}

void BonusStep::SetData(int32_t index_, platform::Rgba color) {
  index = index_;
  if (material) material->material().SetColor("_BaseColor", color);
  // Widened before the addition so the largest index cannot overflow; index 0 reads "x1".
  const std::string label = "x" + std::to_string(int64_t{index} + 1);
  if (textFront) textFront->SetText(label);
  if (textTop) textTop->SetText(label);
}

void BonusStep::Reflect(platform::TypeBuilder<BonusStep>& t) {
  t.Field("index", &BonusStep::index)
      .Field("textFront", &BonusStep::textFront)
      .Field("textTop", &BonusStep::textTop);
}

}  // namespace game
