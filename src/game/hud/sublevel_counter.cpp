/*
 * Shows as many icons as there are sub-levels and gives passed ones another sprite. The two
 * methods are independent: changing the number shown leaves sprites alone.
 */
#include "hud/sublevel_counter.h"

#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_image.h"

namespace game {

void SublevelCounter::SetNumSublevels(int32_t numSublevels) {
  // The index is cast to a signed type so that a negative count hides every icon; compared as
  // unsigned, -1 would become huge and show them all.
  for (size_t i = 0; i < sublevelIcons.size(); ++i)
    if (sublevelIcons[i]) sublevelIcons[i]->SetActive(static_cast<int64_t>(i) < numSublevels);
}

void SublevelCounter::UpdateSublevelCounter(int32_t index) {
  // Indices start at 0; with 3 icons, 3 is ignored.
  if (index < 0 || static_cast<size_t>(index) >= sublevelIcons.size()) return;
  if (platform::SceneObject* icon = sublevelIcons[static_cast<size_t>(index)].get())
    if (auto* image = icon->Get<platform::UiImage>()) image->sprite = passedSublevelSprite;
}

void SublevelCounter::Reflect(platform::TypeBuilder<SublevelCounter>& t) {
  t.Field("sublevelIcons", &SublevelCounter::sublevelIcons)
      .Field("passedSublevelSprite", &SublevelCounter::passedSublevelSprite);
  t.Method("SetNumSublevels", &SublevelCounter::SetNumSublevels)
      .Method("UpdateSublevelCounter", &SublevelCounter::UpdateSublevelCounter);
}

}  // namespace game
