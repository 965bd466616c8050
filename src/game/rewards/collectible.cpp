/*
 * Dresses the plate once, on its first frame, from value and colorPair; this code does not show a
 * later change to either.
 */
#include "rewards/collectible.h"

#include <string>

#include "platform/content/type_registry.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"

namespace game {

void Collectible::OnFirstFrame() {
  // Just the first child is tried, so the label has to stay first; a plate without one is still
  // coloured.
  if (platform::SceneObject* first = object().child(0))
    if (auto* label = first->Get<platform::TextLabel>()) label->SetText(std::to_string(value));
  if (auto* renderer = object().Get<platform::MeshRenderer>()) {
    platform::Material& own = renderer->material();
    own.SetColor("_BaseColor", colorPair.color);
    own.SetColor("_EmissionColor", colorPair.emission);
  }
}

void Collectible::Reflect(platform::TypeBuilder<Collectible>& t) {
  t.Field("value", &Collectible::value).Field("colorPair", &Collectible::colorPair);
}

}  // namespace game
