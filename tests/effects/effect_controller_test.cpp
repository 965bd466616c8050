/*
 * Checks the splashes and particle bursts that the EffectController spawns from templates: where
 * they stand, how they are turned and when they vanish. The fixture's constructor fills the
 * controller's template fields; a test then calls a spawn method and takes the last scene root as
 * its result. Time moves only through RunFrames and RunSeconds, so lifetimes and the fade can be
 * checked to within a few frames.
 */
#include "effects/effect_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace game {
namespace {

using platform::Vec3;

using testing_support::ExpectNear;

class EffectControllerTest : public testing_support::SceneFixture {
 protected:
  EffectControllerTest() {
    effects_ = &Make("Game").Add<EffectController>();
    effects_->splashPrefab = &splash_;
    effects_->enemySplashPrefab = &enemySplash_;
    effects_->deathParticles = &death_;
    effects_->collectParticles = &collect_;
    effects_->sparkParticles = &spark_;
    effects_->smokeParticles = &smoke_;
    // Both splash templates share one material, so a fade written to it instead of to a splash's
    // own instance would show in decal_.
    splash_.root().Add<platform::MeshRenderer>().SetSharedMaterial(&decal_);
    enemySplash_.root().Add<platform::MeshRenderer>().SetSharedMaterial(&decal_);
    // Turned away from identity, so that a burst that keeps its template's rotation can be told
    // from one that resets it.
    for (auto* t : {&death_, &collect_, &spark_, &smoke_}) t->root().SetLocalRotation(kTemplateRotation);
    RunFrames(1);
  }

  // Static, since it builds the member templates while the fixture itself is still being
  // initialised.
  static platform::ObjectTemplate MakeTemplate(std::string name) {
    return platform::ObjectTemplate(name, std::make_unique<platform::SceneObject>(name));
  }
  /// The splash's opacity, from its own material instance.
  static float Alpha(platform::SceneObject& splash) {
    return splash.Get<platform::MeshRenderer>()->material().GetColor("_BaseColor").a;
  }

  const platform::Quat kTemplateRotation = platform::Quat::Euler({0, 90, 0});
  platform::Material decal_;
  platform::ObjectTemplate splash_ = MakeTemplate("Splash");
  platform::ObjectTemplate enemySplash_ = MakeTemplate("EnemySplash");
  platform::ObjectTemplate death_ = MakeTemplate("Death");
  platform::ObjectTemplate collect_ = MakeTemplate("Collect");
  platform::ObjectTemplate spark_ = MakeTemplate("Spark");
  platform::ObjectTemplate smoke_ = MakeTemplate("Smoke");
  EffectController* effects_ = nullptr;
};

TEST_F(EffectControllerTest, SplashFloatsOffTheSurfaceAndFacesIntoIt) {
  struct Case {
    const char* surface;
    Vec3 normal;
  };
  const Case cases[] = {
      {"floor", {0, 1, 0}}, {"wall", {1, 0, 0}}, {"slope", platform::Normalized(Vec3{0, 1, -1})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surface);
    effects_->InstantiateSplash({1, 0, 2}, c.normal);
    // A spawned object joins the end of the roots, so the last one is the splash.
    platform::SceneObject& s = *scene().roots().back();
    ASSERT_EQ(s.name(), "Splash");
    // For the floor this is (1, 0.2, 2), looking along (0, -1, 0).
    ExpectNear(s.position(), Vec3{1, 0, 2} + c.normal * 0.2f);
    ExpectNear(s.forward(), -c.normal);
  }
}

TEST_F(EffectControllerTest, SuccessiveSplashesHaveDifferentRolls) {
  effects_->InstantiateSplash({}, Vec3::Up());
  platform::SceneObject& first = *scene().roots().back();
  effects_->InstantiateEnemySplash({}, Vec3::Up());
  platform::SceneObject& second = *scene().roots().back();
  EXPECT_EQ(second.name(), "EnemySplash");
  ExpectNear(second.forward(), Vec3::Down());
  // Both splashes look straight down, so their right vectors lie in the horizontal plane and the
  // angle between them is the difference in roll.
  Vec3 a = first.rotation() * Vec3::Right(), b = second.rotation() * Vec3::Right();
  EXPECT_NEAR(a.y, 0, 1e-4f) << "the roll turns about the vertical only";
  EXPECT_GT(platform::Angle(a, b), 0.5f);
}

TEST_F(EffectControllerTest, SplashStaysVisibleForThreeSecondsThenFadesOutAndIsDestroyed) {
  effects_->InstantiateSplash({}, Vec3::Up());
  // The Ref turns false once the object is destroyed, where a plain pointer would dangle.
  platform::Ref<platform::SceneObject> splash = scene().roots().back();
  RunSeconds(3.0f);
  ASSERT_TRUE(splash);
  EXPECT_FLOAT_EQ(Alpha(*splash), 1.0f);

  // At 3.25 s the splash is halfway through its fade from 3 to 3.5 s.
  RunSeconds(0.25f);
  ASSERT_TRUE(splash);
  EXPECT_LT(Alpha(*splash), 1.0f);
  EXPECT_GT(Alpha(*splash), 0.0f);

  float lastAlpha = 1;
  int frames = 0;
  // About 15 frames of the fade remain; the cap of 60 ends the loop if the splash stays. The
  // opacity is read before each step because the splash may be gone after it.
  while (splash && frames < 60) {
    lastAlpha = Alpha(*splash);
    RunFrames(1);
    ++frames;
  }
  EXPECT_FALSE(splash) << "destroyed once the fade ends";
  EXPECT_LE(frames, 16) << "gone right after 3.5 s";
  EXPECT_LT(lastAlpha, 0.1f);
  EXPECT_FLOAT_EQ(decal_.baseColor.a, 1.0f) << "the shared material is never faded";
}

TEST_F(EffectControllerTest, BurstsArePlacedAndLastTheirLifetime) {
  using Op = void (*)(EffectController&, Vec3);
  struct Case {
    const char* name;
    Op op;
    bool keepsTemplateRotation;
    float lifetime;
  };
  const Case cases[] = {
      {"Death", [](EffectController& e, Vec3 p) { e.InstantiateDeathParticles(p); }, true, 1},
      {"Collect", [](EffectController& e, Vec3 p) { e.InstantiateCollectParticles(p); }, false, 1},
      {"Spark", [](EffectController& e, Vec3 p) { e.InstantiateSparkParticles(p); }, false, 1},
      {"Smoke", [](EffectController& e, Vec3 p) { e.InstatiateSmokeParticles(p); }, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.op(*effects_, {4, 5, 6});
    platform::Ref<platform::SceneObject> burst = scene().roots().back();
    ASSERT_EQ(burst->name(), c.name);
    EXPECT_EQ(burst->position(), (Vec3{4, 5, 6}));
    EXPECT_EQ(burst->rotation(), c.keepsTemplateRotation ? kTemplateRotation : platform::Quat::Identity());
    // A burst of 1 s is looked at after 0.95 s and again after 1.05 s, three frames either side of
    // its end.
    RunSeconds(c.lifetime - 0.05f);
    EXPECT_TRUE(burst) << "still there just before its lifetime";
    RunSeconds(0.1f);
    EXPECT_FALSE(burst) << "gone just after";
  }
}

TEST_F(EffectControllerTest, UnsetTemplateWarnsAndMakesNothing) {
  effects_->smokeParticles = nullptr;
  effects_->splashPrefab = nullptr;
  // Counted after the setup, so the fixture's own Game object is not taken for something spawned.
  const size_t roots = scene().roots().size();
  effects_->InstatiateSmokeParticles({});
  effects_->InstantiateSplash({}, Vec3::Up());
  EXPECT_EQ(scene().roots().size(), roots);
  EXPECT_EQ(warnings().size(), 2u);
}

}  // namespace
}  // namespace game
