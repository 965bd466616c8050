#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace platform {
namespace {

TEST(ParticleSystemTest, PlaysOnCreateOnlyWhenAskedAndStopsOnStop) {
  for (bool playOnCreate : {true, false}) {
    Scene scene;
    SceneObject& o = scene.CreateObject("Burst");
    o.SetActive(false);  // so the field is set before OnCreate runs
    ParticleSystem& p = o.Add<ParticleSystem>();
    p.playOnCreate = playOnCreate;
    EXPECT_FALSE(p.isPlaying());
    o.SetActive(true);
    EXPECT_EQ(p.isPlaying(), playOnCreate);
    p.Play();
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.playCount(), playOnCreate ? 2 : 1);
  }
}

}  // namespace
}  // namespace platform
