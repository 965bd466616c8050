/*
 * Shows the share button if the host's race recorder has something to share, and passes a press on
 * to that recorder.
 */
#include "hud/share_run.h"

#include "platform/content/type_registry.h"
#include "platform/replay/race_recorder.h"
#include "platform/scene/host.h"

namespace game {

void ShareRun::Offer() {
  platform::RaceRecorder* races = host().races();
  // A host without a recorder hides the button too.
  if (button) button->SetActive(races && races->CanShare());
}

void ShareRun::Share() {
  if (platform::RaceRecorder* races = host().races()) races->ShareLastRace();
}

void ShareRun::Reflect(platform::TypeBuilder<ShareRun>& t) {
  t.Field("button", &ShareRun::button);
  t.Method("Offer", &ShareRun::Offer).Method("Share", &ShareRun::Share);
}

}  // namespace game
