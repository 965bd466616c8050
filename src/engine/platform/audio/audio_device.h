#pragma once
// Where sounds go: the SDL mixer in a window, a recorder headless.

namespace platform {

class AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Starts the clip once at this volume (0..1), mixed over whatever already plays.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

}  // namespace platform
