#pragma once
// A particle effect on its object: bursts and a steady rate of particles, emitted in a cone around the
// object's up axis and simulated in world space (gravity, drag, spin, size and colour over life).
// Storage is reserved for maxParticles when the system is first enabled; a full system skips new
// particles rather than growing. The host steps every live system once a frame (StepAll). Draws come
// from their own stream of the seeded Random, so effects never shift the game's draws.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/content/field_traits.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/scene/component.h"

namespace platform {

template <typename T>
class TypeBuilder;
class Scene;

/// One live particle, in world space.
struct Particle {
  Vec3 position;
  Vec3 velocity;
  float size;
  Rgba color;
  float rotation;  // degrees about the view axis (or the mesh's up)
  float age;       // seconds since it was emitted
  float lifetime;  // seconds it lives
};

/// The state dump shows how many particles are live ("liveParticles"); content cannot set them.
template <>
struct FieldTraits<std::vector<Particle>> {
  static constexpr bool kHasRemap = false;
  static void Read(std::vector<Particle>& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(const std::vector<Particle>& f, nlohmann::json& out) { detail::SetCount(out, f.size()); }
};

/// count particles at once, time seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int32_t count = 10;
  constexpr bool operator==(const ParticleBurst&) const = default;
};

template <>
struct FieldTraits<ParticleBurst> {
  static constexpr bool kHasRemap = false;
  static void Read(ParticleBurst& f, const nlohmann::json& v, LoadContext& ctx);
  static void Write(const ParticleBurst& f, nlohmann::json& out);
};

class ParticleSystem : public Component {
 public:
  /// The most particles a system holds; content may ask for no more in maxParticles or in one burst.
  static constexpr int32_t kMaxParticles = 4096;

  bool playOnEnable = true;
  /// Seconds of one emission cycle.
  float duration = 5;
  bool looping = true;
  /// Particles per second while emitting.
  float rate = 0;
  std::vector<ParticleBurst> bursts;
  /// Live particles at most; storage for them is reserved once.
  int32_t maxParticles = 64;
  /// Ranges [min, max] drawn per particle.
  Vec2 lifetime = {1, 1};
  Vec2 speed = {2, 2};
  Vec2 size = {0.2f, 0.2f};
  /// Degrees per second.
  Vec2 spin = {0, 0};
  /// Half-angle in degrees of the emission cone around the object's up axis (180: every direction).
  float spread = 25;
  /// Particles start within this distance of the object.
  float radius = 0;
  /// Downward acceleration, units/s².
  float gravity = 9.81f;
  /// Fraction of the velocity lost per second.
  float drag = 0;
  /// A particle's colour: one of colors at random (startColor when the list is empty).
  Rgba startColor = {1, 1, 1, 1};
  std::vector<Rgba> colors;
  /// Multiplies the colour at the end of life, reached linearly (alpha 0: fades out).
  Rgba endColor = {1, 1, 1, 0};
  /// Multiplies the size at the end of life.
  float endSize = 1;
  /// "" draws camera-facing quads; else a built-in mesh name ("cube", "sphere"...).
  std::string mesh;

  /// Starts (or restarts) an emission cycle.
  void Play();
  /// Stops emitting; particles already out live on.
  void Stop() { playing_ = false; }
  /// Stops emitting and removes every particle.
  void Clear();
  bool isPlaying() const { return playing_; }
  /// How many times Play ran (for tests and the headless record).
  int playCount() const { return playCount_; }
  /// Live particles, world space.
  std::span<const Particle> particles() const { return particles_; }
  /// Emits, moves and ages the particles by dt seconds.
  void Step(float dt);
  /// Steps every live system of the scene, in the order they were enabled.
  static void StepAll(const Scene& scene, float dt);

  void OnEnabled() override;
  void OnDisabled() override;
  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  struct Birth {
    Rgba color;
    float size;
    float spin;
  };
  void Emit(int count);
  void EmitOne();
  void Age(float dt);
  void Remove(size_t i);

  bool playing_ = false;
  int playCount_ = 0;
  float cycleTime_ = 0;
  Random random_;
  std::vector<Particle> particles_;
  std::vector<Birth> births_;
};

}  // namespace platform
