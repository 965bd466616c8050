#include "platform/particles/particle_system.h"

#include <algorithm>

#include "platform/content/field_json.h"
#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"

namespace platform {
namespace {

// Enabled systems in the order they were enabled; the host steps those of its scene.
std::vector<ParticleSystem*>& LiveSystems() {
  static std::vector<ParticleSystem*> live;
  return live;
}
uint64_t g_plays = 0;
constexpr ArgRange kCountRange{0, ParticleSystem::kMaxParticles};

float Draw(Random& r, Vec2 range) { return r.Range(range.x, range.y); }
Rgba Tint(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// A direction within spread degrees of +Y, uniform over the cap of the sphere.
Vec3 InCone(Random& r, float spread) {
  const float cosMax = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDegToRad);
  const float cosT = r.Range(cosMax, 1.0f);
  const float sinT = std::sqrt(std::max(0.0f, 1 - cosT * cosT));
  const float phi = r.Range(0.0f, 2 * kPi);
  return {sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
}

}  // namespace

void FieldTraits<std::vector<Particle>>::Read(std::vector<Particle>&, const nlohmann::json&,
                                              LoadContext& ctx) {
  ctx.Fail("set by the simulation, not by content");
}

void FieldTraits<ParticleBurst>::Read(ParticleBurst& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_object()) ctx.Fail("expected an object with time and count");
  for (auto& [key, val] : v.items()) {
    ctx.Push(key);
    if (key == "time")
      FieldTraits<float>::Read(f.time, val, ctx);
    else if (key == "count")
      FieldTraits<int32_t>::Read(f.count, val, ctx);
    else
      ctx.Fail("unknown key (expected time or count)");
    if (f.time < 0) ctx.Fail("expected a number of at least 0");
    if (f.count < 0 || f.count > ParticleSystem::kMaxParticles) ctx.Fail(RangeMessage(kCountRange));
    ctx.Pop();
  }
}

void FieldTraits<ParticleBurst>::Write(const ParticleBurst& f, nlohmann::json& out) {
  out = {{"time", f.time}, {"count", f.count}};
}

void ParticleSystem::Play() {
  playing_ = true;
  ++playCount_;
  cycleTime_ = 0;
  random_.Seed(0x9A27'1C1E'0000'0000ull + ++g_plays);
}

void ParticleSystem::Clear() {
  playing_ = false;
  particles_.clear();
  births_.clear();
}

void ParticleSystem::OnEnabled() {
  const auto capacity = static_cast<size_t>(std::clamp(maxParticles, 0, kMaxParticles));
  particles_.reserve(capacity);
  births_.reserve(capacity);
  LiveSystems().push_back(this);
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisabled() {
  Clear();
  std::erase(LiveSystems(), this);
}

void ParticleSystem::StepAll(const Scene& scene, float dt) {
  auto& live = LiveSystems();
  for (size_t i = 0; i < live.size(); ++i)
    if (live[i]->object().scene() == &scene) live[i]->Step(dt);
}

void ParticleSystem::Step(float dt) {
  Age(dt);  // first, so that this frame's new particles show where they were born
  if (!playing_) return;
  const float from = cycleTime_;
  // Snapped to the end so that sums of frame times a hair short of it still close the cycle.
  const float to = from + dt >= duration - 1e-5f ? duration : from + dt;
  for (const ParticleBurst& b : bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
  // Counted from the cycle's start, so a cycle emits exactly rate x duration whatever the frames; in
  // double and bounded before the cast, as a huge rate would not fit an int.
  const double due = std::floor(double{rate} * to) - std::floor(double{rate} * from);
  Emit(static_cast<int>(std::clamp(due, 0.0, double{kMaxParticles})));
  cycleTime_ = to;
  if (to < duration) return;
  if (looping)
    cycleTime_ = 0;
  else
    playing_ = false;
}

// Never more than the storage holds: a full system skips the rest, never grows, and a huge count costs
// no more than a full pool.
void ParticleSystem::Emit(int count) {
  const size_t room = particles_.capacity() - particles_.size();
  const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), room);
  for (size_t i = 0; i < n; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const SceneObject& o = object();
  Random& r = random_;
  const Vec3 direction = o.rotation() * InCone(r, spread);
  const Vec3 offset = radius > 0 ? r.OnUnitSphere() * r.Range(0.0f, radius) : Vec3::Zero();
  const Rgba color =
      colors.empty() ? startColor : colors[static_cast<size_t>(r.Range(0, int(colors.size())))];
  const Birth birth{color, Draw(r, size), Draw(r, spin)};
  const float life = std::max(1e-3f, Draw(r, lifetime));
  particles_.push_back(
      {o.position() + offset, direction * Draw(r, speed), birth.size, color, r.Range(0.0f, 360.0f), 0, life});
  births_.push_back(birth);
}

void ParticleSystem::Age(float dt) {
  const float keep = std::max(0.0f, 1 - drag * dt);
  for (size_t i = particles_.size(); i-- > 0;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      Remove(i);
      continue;
    }
    const Birth& b = births_[i];
    p.velocity = (p.velocity + Vec3::Down() * (gravity * dt)) * keep;
    p.position += p.velocity * dt;
    p.rotation += b.spin * dt;
    const float t = p.age / p.lifetime;
    p.size = b.size * (1 + (endSize - 1) * t);
    p.color = Tint(b.color, Mix({1, 1, 1, 1}, endColor, t));
  }
}

void ParticleSystem::Remove(size_t i) {
  particles_[i] = particles_.back();
  particles_.pop_back();
  births_[i] = births_.back();
  births_.pop_back();
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("rate", &ParticleSystem::rate)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("maxParticles", &ParticleSystem::maxParticles, kCountRange)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("size", &ParticleSystem::size)
      .Field("spin", &ParticleSystem::spin)
      .Field("spread", &ParticleSystem::spread)
      .Field("radius", &ParticleSystem::radius)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("drag", &ParticleSystem::drag)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("colors", &ParticleSystem::colors)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("mesh", &ParticleSystem::mesh)
      .Field("liveParticles", &ParticleSystem::particles_)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop);
}

}  // namespace platform
