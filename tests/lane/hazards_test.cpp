/*
 * Checks two trigger volumes: one kills racers, the other switches off objects that stray into it.
 * MakeVolume places a volume at y = -5, Faller creates a tagged object at y = 5, and FallIn moves
 * it inside after some frames have run, so the volume sees a real entry. CountingRacer stands in
 * for a full racer and records the kill call.
 */
#include <gtest/gtest.h>

#include <string>

#include "lane/death_trigger.h"
#include "lane/object_catcher.h"
#include "lane/player_controller.h"
#include "platform/physics/box_collider.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

/// A racer that only counts its deaths by trigger; its own racing is switched off.
class CountingRacer : public PlayerController {
 public:
  // The empty overrides keep the racer's own code from running in a scene that has no lane, so a
  // counted death can come only from a call to KillDeathTrigger.
  void OnCreate() override {}
  void OnEnabled() override {}
  void OnFirstFrame() override {}
  void OnFrame() override {}
  void OnAfterFrame() override {}
  void OnPhysicsStep() override {}
  void OnTriggerEntered(platform::Collider&) override {}
  void OnContactBegan(const platform::Contact&) override {}
  // The base version is not called, so a kill has no effect beyond the count.
  void KillDeathTrigger() override { ++deaths; }
  int deaths = 0;
};

class HazardsTest : public testing_support::SceneFixture {
 protected:
  template <typename Hazard>
  Hazard& MakeVolume() {
    platform::SceneObject& volume = Make("Volume");
    volume.SetPosition({0, -5, 0});
    volume.Add<platform::BoxCollider>().isTrigger = true;
    return volume.Add<Hazard>();
  }
  /// An object that starts outside the volume and is moved into it after the first frame.
  platform::SceneObject& Faller(const std::string& tag) {
    platform::SceneObject& o = Make("Faller " + tag);
    o.set_tag(tag);
    o.SetPosition({0, 5, 0});
    o.Add<platform::BoxCollider>();
    return o;
  }
  void FallIn(platform::SceneObject& o) {
    // The object is placed straight into the volume without passing through the space between; the
    // frames after it let physics report the overlap.
    o.SetPosition({0, -5, 0});
    RunFrames(3);
  }
};

TEST_F(HazardsTest, DeathVolumeKillsOnlyRacersTaggedPlayer) {
  MakeVolume<DeathTrigger>();
  struct Case {
    const char* tag;
    int deaths;
  };
  // Earlier racers stay in the volume while later cases run, but each has its own counter. A count
  // of exactly 1 after three frames inside shows that the kill comes on entry and is not repeated.
  for (const Case& c : {Case{"Player", 1}, Case{"Untagged", 0}, Case{"Obstacle", 0}}) {
    SCOPED_TRACE(c.tag);
    platform::SceneObject& racer = Faller(c.tag);
    CountingRacer& counter = racer.Add<CountingRacer>();
    RunFrames(3);
    FallIn(racer);
    EXPECT_EQ(counter.deaths, c.deaths);
    EXPECT_TRUE(racer.activeSelf());
  }
}

TEST_F(HazardsTest, DeathVolumeIgnoresAPlayerTaggedObjectWithoutRacer) {
  MakeVolume<DeathTrigger>();
  platform::SceneObject& prop = Faller("Player");
  RunFrames(3);
  // The tag alone passes for a player, so the volume has to cope with finding no racer on the
  // object.
  FallIn(prop);
  EXPECT_TRUE(prop.activeSelf());
}

TEST_F(HazardsTest, CatcherSwitchesOffStraysButKeepsBaseAndSphere) {
  MakeVolume<ObjectCatcher>();
  struct Case {
    const char* tag;
    bool staysActive;
  };
  for (const Case& c :
       {Case{"Sphere", true}, Case{"Base", true}, Case{"Untagged", false}, Case{"Player", false}}) {
    SCOPED_TRACE(c.tag);
    platform::SceneObject& o = Faller(c.tag);
    RunFrames(3);
    FallIn(o);
    EXPECT_EQ(o.activeSelf(), c.staysActive);
  }
}

TEST_F(HazardsTest, CatcherDoesNothingBeforeItsFirstFrame) {
  ObjectCatcher& catcher = MakeVolume<ObjectCatcher>();
  platform::SceneObject& o = Faller("Untagged");
  platform::Collider* collider = o.Get<platform::Collider>();
  // The handler is called by hand while the object is still at y = 5, outside the volume, so
  // physics plays no part. The same call must be ignored before the catcher's first frame and work
  // after it.
  catcher.OnTriggerEntered(*collider);
  EXPECT_TRUE(o.activeSelf());
  RunFrames(1);
  catcher.OnTriggerEntered(*collider);
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
}  // namespace game
