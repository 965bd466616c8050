#include "platform/particles/particle_system.h"

#include <gtest/gtest.h>

#include "platform/scene/scene.h"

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
    EXPECT_EQ(p.playCount(), playOnEnable ? 2 : 0);
    p.Play();
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
  }
}

}  // namespace
}  // namespace platform
