/*
 * Runs ParticleSystem through object activation and host frames and checks what it emits, how a
 * particle changes with age and when the system stops. In ParticleStepTest the emitter is built
 * inactive, a test sets the fields it needs, and Start activates the object, which begins play.
 * Expected counts come from a step of 1/60 s per frame. Other cases hold the system to its pool
 * size and keep its random draws apart from the shared generator.
 */
#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_test_host.h"

namespace platform {
namespace {

TEST(ParticleSystemTest, PlaysEachTimeItsObjectIsActivatedOnlyWhenAskedAndStopsOnStop) {
  for (bool playOnEnable : {true, false}) {
    SCOPED_TRACE(playOnEnable);
    Scene scene;
    SceneObject& o = scene.CreateObject("Burst");
    o.SetActive(false);  // so the field is set before the component is enabled
    ParticleSystem& p = o.Add<ParticleSystem>();
    p.playOnEnable = playOnEnable;
    EXPECT_FALSE(p.isPlaying());
    o.SetActive(true);
    EXPECT_EQ(p.isPlaying(), playOnEnable);
    o.SetActive(false);  // a pooled copy going back to wait
    EXPECT_FALSE(p.isPlaying());
    o.SetActive(true);  // and handed out again
    EXPECT_EQ(p.isPlaying(), playOnEnable);
    // Two activations make two plays. The count is read before the direct call to Play below,
    // which would add to it.
    EXPECT_EQ(p.playCount(), playOnEnable ? 2 : 0);
    p.Play();
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
  }
}

// A system off the origin and turned on its side, stepped by the host's frames.
class ParticleStepTest : public scene_test::SceneHostTest {
 protected:
  // Gravity is off and particles live two seconds against a duration of one, so tests that keep
  // these values and run under two seconds lose no particle to age.
  ParticleStepTest() {
    emitter_.SetLocalPosition({4, 2, -3});
    emitter_.SetLocalRotation(Quat::Euler({0, 0, 90}));  // up axis turned onto -X or +X
    emitter_.SetActive(false);
    system_ = &emitter_.Add<ParticleSystem>();
    system_->duration = 1;
    system_->looping = false;
    system_->gravity = 0;
    system_->lifetime = {2, 2};
    system_->speed = {3, 5};
  }
  // Nothing here calls Play, so the tests rely on playOnEnable being on by default.
  void Start() { emitter_.SetActive(true); }

  // This initialiser runs before the constructor body, which already uses emitter_, and after the
  // base class has made the scene.
  SceneObject& emitter_ = scene().CreateObject("Emitter");
  ParticleSystem* system_ = nullptr;
};

TEST_F(ParticleStepTest, BurstsLeaveFromTheObjectWithinTheConeAndSpeed) {
  system_->bursts = {{0, 12}, {0.26f, 3}};
  system_->spread = 20;
  Start();
  RunFrames(1);
  ASSERT_EQ(system_->particles().size(), 12u);
  const Vec3 up = emitter_.rotation() * Vec3::Up();
  for (const Particle& p : system_->particles()) {
    EXPECT_TRUE(AlmostEqual(p.position, emitter_.position(), 1e-5f));
    // The cone is measured around the object's turned up axis, not the world's; the extra 0.01
    // degrees allows for rounding.
    EXPECT_LE(Angle(p.velocity, up), 20.01f);
    EXPECT_GE(Length(p.velocity), 3 - 1e-4f);
    EXPECT_LE(Length(p.velocity), 5 + 1e-4f);
    EXPECT_EQ(p.age, 0);
  }
  // Fifteen frames reach 0.25 s, short of the burst at 0.26 s; the sixteenth reaches 0.267 s and
  // lets it out.
  RunFrames(14);
  EXPECT_EQ(system_->particles().size(), 12u) << "the second burst waits for its time";
  RunFrames(1);
  EXPECT_EQ(system_->particles().size(), 15u);
}

TEST_F(ParticleStepTest, RateEmitsItsCountPerSecondAndLoopingRepeatsBursts) {
  struct Case {
    float rate;
    bool looping;
    size_t afterTwoSeconds;
  } cases[] = {{30, false, 30 + 4}, {45, false, 45 + 4}, {30, true, 2 * (30 + 4)}, {0, true, 2 * 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    // Deactivating clears the particles of the case before, and activating again restarts the
    // emission, so each case counts from zero.
    emitter_.SetActive(false);
    system_->rate = c.rate;
    system_->looping = c.looping;
    system_->bursts = {{0, 4}};
    // Ten seconds outlasts the 120 frames and 500 is well above the largest count, so neither
    // death nor a full pool affects the totals.
    system_->lifetime = {10, 10};
    system_->maxParticles = 500;
    Start();
    RunFrames(120);
    EXPECT_EQ(system_->particles().size(), c.afterTwoSeconds);
    EXPECT_EQ(system_->isPlaying(), c.looping);
  }
}

TEST_F(ParticleStepTest, SizeColourAndMotionFollowTheLifeAndParticlesDieAtItsEnd) {
  system_->bursts = {{0, 1}};
  system_->speed = {0, 0};
  system_->gravity = 6;
  system_->size = {0.4f, 0.4f};
  system_->endSize = 0.5f;
  system_->startColor = {1, 0.5f, 0.2f, 1};
  system_->endColor = {0, 1, 1, 0};
  system_->spin = {90, 90};
  Start();
  // The first frame emits the particle at age 0, so the 60 frames that follow bring it to an age
  // of one second.
  RunFrames(1);
  const float startRotation = system_->particles()[0].rotation;
  RunFrames(60);  // half of its two seconds
  ASSERT_EQ(system_->particles().size(), 1u);
  const Particle& p = system_->particles()[0];
  EXPECT_NEAR(p.age, 1, 1e-4f);
  // endSize is a factor on the starting size: halfway through life it is 0.75, and 0.4 * 0.75 =
  // 0.3.
  EXPECT_NEAR(p.size, 0.3f, 1e-4f);
  EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
  // endColor multiplies the start colour instead of replacing it. Green stays at 0.5 * 1 = 0.5,
  // where a plain blend towards 1 would give 0.75.
  EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -6, 1e-3f);
  EXPECT_NEAR(p.rotation - startRotation, 90, 1e-2f);
  // The emitter is at y = 2 and the fall is 6 * 1 / 2 = 3; the margin of 0.1 leaves room for
  // motion taken in frame steps.
  EXPECT_LT(p.position.y, 2 - 2.9f) << "fell about g t^2 / 2";
  EXPECT_GT(p.position.y, 2 - 3.1f);
  RunFrames(61);
  EXPECT_TRUE(system_->particles().empty());
}

TEST_F(ParticleStepTest, AFullSystemSkipsParticlesAndNeverMovesItsStorage) {
  system_->maxParticles = 5;
  system_->rate = 600;
  system_->looping = true;
  Start();
  // A rate of 600 asks for ten particles a frame, twice what the pool holds, so later frames keep
  // trying to emit into a full system.
  RunFrames(1);
  const Particle* storage = system_->particles().data();
  RunFrames(90);
  EXPECT_EQ(system_->particles().size(), 5u);
  EXPECT_EQ(system_->particles().data(), storage);
}

// Counts set in code (content refuses them) are still bounded by the pool: a burst of 2^31 - 1 or a
// rate too large for an int emits what the storage holds and no more.
TEST_F(ParticleStepTest, HugeBurstsAndRatesEmitOnlyWhatThePoolHolds) {
  system_->maxParticles = 7;
  // Adding the two counts as 32-bit integers would overflow, so the pool has to bound them before
  // any such sum.
  system_->bursts = {{0, INT32_MAX}, {0, 3}};
  system_->rate = 1e30f;
  system_->looping = true;
  Start();
  RunFrames(1);
  EXPECT_EQ(system_->particles().size(), 7u);
  // More than three seconds pass, longer than one life, so particles die and the freed places are
  // filled again without going past seven.
  RunFrames(200);
  EXPECT_EQ(system_->particles().size(), 7u);
}

TEST_F(ParticleStepTest, DeactivatingRemovesParticlesAndEffectsNeverShiftTheGameDraws) {
  Rng().Seed(7);
  const float expected = [] {
    Random r(7);
    return r.Value();
  }();
  system_->bursts = {{0, 20}};
  system_->spread = 180;
  Start();
  RunFrames(3);
  EXPECT_EQ(system_->particles().size(), 20u);
  // The shared generator must still give the first value for seed 7; one draw from it by the 20
  // emitted particles would have moved it on.
  EXPECT_EQ(Rng().Value(), expected);
  emitter_.SetActive(false);
  EXPECT_TRUE(system_->particles().empty());
}

}  // namespace
}  // namespace platform
