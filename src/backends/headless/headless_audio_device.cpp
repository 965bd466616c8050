/*
 * Logs one-shot requests instead of playing them.
 */
#include "headless/headless_audio_device.h"

namespace backends {

void HeadlessAudioDevice::PlayOneShot(const platform::AudioClip& clip, float volume) {
  if (muted_) return;
  plays_.Record(0, clip.file, -1, volume);
  // PlayCount adds both logs, so an equal name would count twice.
  if (!clip.assetName().empty() && clip.assetName() != clip.file)
    byAsset_.Record(0, clip.assetName(), -1, volume);
}

}  // namespace backends
