#pragma once
// A particle effect on its object. Emission itself is the drawing backend's business; this component
// holds whether the effect plays, and starts on creation when playOnEnable is set.

#include <span>
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;

/// One live particle, in world space.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float size;
  Rgba color;
  float rotation;
  float age;
  float lifetime;
};

class ParticleSystem : public Component {
 public:
  /// "" draws each particle as a camera-facing quad, else as this built-in mesh.
  std::string mesh;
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
  /// The live particles, for drawing.
  std::span<const Particle> particles() const { return {}; }

  void OnEnabled() override;
  void OnDisabled() override { Stop(); }
  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

}  // namespace platform
