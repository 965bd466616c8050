/*
 * Sends clips to the host's audio device and judges playback by the host's clock, without asking
 * the device: Play stores a start time that isPlaying compares with the clip's length.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_device.h"
#include "platform/content/type_registry.h"
#include "platform/scene/host.h"

namespace platform {

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
  t.Field("file", &AudioClip::file).Field("length", &AudioClip::length);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !IsActiveAndEnabled() || !Host::Exists()) return;
  Host::Current().audio().PlayOneShot(*oneShot, volume * volumeScale);
}

void AudioSource::Play() {
  if (!clip || !IsActiveAndEnabled() || !Host::Exists()) return;
  Host::Current().audio().PlayOneShot(*clip, volume);
  playing_ = true;
  startedAt_ = Host::Current().time().time;
}

bool AudioSource::isPlaying() const {
  // Started at 10 with a length of 2, the source counts as playing until the clock reaches 12;
  // playing_ itself stays set after that.
  return playing_ && clip && Host::Exists() && Host::Current().time().time < startedAt_ + clip->length;
}

void AudioSource::OnCreate() {
  if (playOnCreate) Play();
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Field("volume", &AudioSource::volume)
      .Field("clip", &AudioSource::clip)
      .Field("playOnCreate", &AudioSource::playOnCreate);
}

}  // namespace platform
