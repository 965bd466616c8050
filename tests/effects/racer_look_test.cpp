// The shipped racers: their parts are what the clips animate, they hide as one, and their springy parts
// lag behind the pose.
#include <gtest/gtest.h>

#include <string>

#include "effects/jiggle_bone.h"
#include "platform/anim/animator.h"
#include "platform/content/content.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

using platform::SceneObject;

// Loads the real "Main" scene from the source assets for each test. The content has to be set as
// the scene source before the load by name, and two frames pass before a test looks at anything.
class RacerLookTest : public testing_support::SceneFixture {
 protected:
  RacerLookTest() {
    SetSceneSource(&content_);
    scene().LoadNow("Main");
    RunFrames(2);
  }
  SceneObject& Racer(const char* name) { return *scene().Find(name); }
  // Counts by the renderer's own enabled flag over the whole subtree. An object's active state is
  // not looked at, so parts under an inactive object count as well.
  static int CountRenderers(const SceneObject& o, bool enabled) {
    int n = 0;
    if (auto* r = o.Get<platform::MeshRenderer>(); r && r->enabled() == enabled) ++n;
    for (const SceneObject* c : o.children()) n += CountRenderers(*c, enabled);
    return n;
  }
  platform::Content content_{HOPRACE_SOURCE_ASSETS};
};

TEST_F(RacerLookTest, BothRacersHaveTheSkeletonTheClipsAnimate) {
  EXPECT_TRUE(warnings().empty()) << warnings().front();
  for (const char* name : {"Player", "Rival"}) {
    SCOPED_TRACE(name);
    SceneObject& racer = Racer(name);
    // The racer is switched on whatever state the scene left it in, so that the frames run below
    // also exercise it and any warning it raises is caught.
    racer.SetActive(true);
    for (const char* spring : {"Model/Head/TopL", "Model/Head/TopR", "Model/Tail"}) {
      SceneObject* part = racer.FindPath(spring);
      ASSERT_NE(part, nullptr) << spring;
      EXPECT_NE(part->Get<JiggleBone>(), nullptr) << spring;
    }
    for (const char* limb :
         {"Model/Head", "Model/ShoulderL", "Model/ShoulderR", "Model/HipL", "Model/HipR", "Dust"})
      EXPECT_NE(racer.FindPath(limb), nullptr) << limb;
  }
  RunFrames(2);
  EXPECT_TRUE(warnings().empty()) << warnings().front();
  // The two are told apart by colour at a glance.
  auto colour = [&](const char* n) {
    return Racer(n).FindPath("Model/Body")->Get<platform::MeshRenderer>()->color;
  };
  // Player is tested on the blue channel and Rival on the red one; the other channels are left
  // free.
  EXPECT_GT(colour("Player").b, 0.8f);
  EXPECT_GT(colour("Rival").r, 0.8f);
}

TEST_F(RacerLookTest, HidingTheSkinnedMeshHidesEveryPart) {
  SceneObject& player = Racer("Player");
  auto* skinned = player.FindPath("Model/Body")->Get<platform::SkinnedMeshRenderer>();
  ASSERT_NE(skinned, nullptr);
  const int parts = CountRenderers(player, true);
  // Guards the check for zero below, which would prove nothing if the walk had found hardly any
  // parts.
  EXPECT_GT(parts, 10);
  skinned->SetEnabled(false);
  EXPECT_EQ(CountRenderers(player, true), 0);
  // Switching back on must restore exactly the earlier count, so no part may stay hidden or appear
  // extra.
  skinned->SetEnabled(true);
  EXPECT_EQ(CountRenderers(player, true), parts);
}

TEST_F(RacerLookTest, AJumpSquashesTheModelAndTheEarsTrailTheMove) {
  SceneObject& player = Racer("Player");
  SceneObject& model = *player.FindPath("Model");
  SceneObject& ear = *player.FindPath("Model/Head/TopL");
  player.Get<platform::Animator>()->SetTrigger("jump");
  RunFrames(1);
  EXPECT_EQ(player.Get<platform::Animator>()->CurrentState(0), "jump");
  RunFrames(6);
  EXPECT_GT(model.localScale().y, 1.15f) << "stretched a tenth of a second after take-off";
  // A sudden move of the racer: the ear lags by its limit, then catches up.
  RunFrames(60);
  // Measured in the player's own space, where the racer's move cancels out and only the ear's lag
  // remains.
  const platform::Vec3 rest = player.InverseTransformPoint(ear.position());
  player.SetPosition(player.position() + platform::Vec3{0, 0, 1});
  RunFrames(1);
  const platform::Vec3 lagged = player.InverseTransformPoint(ear.position());
  // The racer jumps a whole unit but the ear may trail by about 0.05 only; a rigid ear would give
  // 0.
  EXPECT_NEAR(platform::Distance(lagged, rest), 0.05f, 0.01f);
  RunFrames(30);
  EXPECT_NEAR(platform::Distance(player.InverseTransformPoint(ear.position()), rest), 0, 0.01f);
}

}  // namespace
}  // namespace game
