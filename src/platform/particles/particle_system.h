#pragma once
// A particle effect on its object. Emission itself is the drawing backend's business; this component
// holds whether the effect plays, and starts on creation when playOnEnable is set.

#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

class ParticleSystem : public Component {
 public:
  bool playOnEnable = true;
  /// Seconds of one emission cycle.
  float duration = 5;
  bool looping = true;

  /// Starts (or restarts) emitting.
  void Play();
  /// Stops emitting; particles already out fade on their own.
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  /// How many times Play ran (for tests and the headless record).
  int playCount() const { return playCount_; }

  void OnEnabled() override;
  void OnDisabled() override { Stop(); }
  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

}  // namespace platform
