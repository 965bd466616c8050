#pragma once
// Where sounds go: the SDL mixer in a window, a recorder headless. Muted, nothing is heard: one-shots
// are dropped and the looping beds pause.

namespace platform {

class AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Starts the clip once at this volume (0..1), mixed over whatever already plays.
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  virtual void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

 protected:
  bool muted_ = false;
};

}  // namespace platform
