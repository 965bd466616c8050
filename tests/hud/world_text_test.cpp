/*
 * Checks two kinds of text placed in the world: both must turn towards the main camera, and one of
 * them can also pulse. The fixture places a tagged camera off the origin and tilted, and builds
 * labels with an animator and a hidden highlight child. Facing is checked after a frame has run,
 * while the pulse calls take effect at once and need none.
 */
#include <gtest/gtest.h>

#include "hud/floating_text.h"
#include "hud/text_controller.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/text_label.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace {

class WorldTextTest : public testing_support::SceneFixture {
 protected:
  WorldTextTest() {
    camera_ = &Make("Main Camera");
    camera_->set_tag("MainCamera");
    camera_->Add<platform::Camera>();
    camera_->SetPosition({-3, 6, -8});
    camera_->SetRotation(platform::Quat::Euler({20, 15, 0}));
  }
  // The highlight must stay the first child, since the pulse test fetches it as child(0). The
  // starting rotation is turned and rolled, so a label that is never updated fails the facing
  // check.
  platform::SceneObject& Label(platform::Vec3 at) {
    platform::SceneObject& o = Make("Text");
    o.Add<platform::TextLabel>();
    o.Add<platform::Animator>();
    Make("Highlight", &o).SetActive(false);
    o.SetPosition(at);
    o.SetRotation(platform::Quat::Euler({0, -70, 10}));
    return o;
  }
  // Where the label's axes point once it faces the camera.
  void ExpectFacesCamera(const platform::SceneObject& o) {
    // The label's forward axis points away from the camera, along the line from the camera's
    // position to the label. The camera's own rotation plays no part.
    const platform::Vec3 away = platform::Normalized(o.position() - camera_->position());
    testing_support::ExpectNear(o.rotation() * platform::Vec3::Forward(), away);
    // A level right axis alone would also fit a label hanging upside down, which the check on the
    // up axis rules out.
    EXPECT_NEAR((o.rotation() * platform::Vec3::Right()).y, 0, 1e-5f) << "no roll: world up kept";
    EXPECT_GT((o.rotation() * platform::Vec3::Up()).y, 0);
  }
  platform::SceneObject* camera_ = nullptr;
};

TEST_F(WorldTextTest, BothKindsTurnToReadStraightOnFromTheMainCameraEveryFrame) {
  platform::SceneObject& pulsing = Label({4, 1, 12});
  pulsing.Add<game::TextController>();
  platform::SceneObject& floating = Label({-6, 3, 20});
  floating.Add<game::FloatingText>().SetText("+5");
  EXPECT_EQ(floating.Get<platform::TextLabel>()->text(), "+5");
  RunFrames(1);
  ExpectFacesCamera(pulsing);
  ExpectFacesCamera(floating);
  // Moving both the camera and one label shows that the rotation is worked out again each frame
  // and not once at the start.
  camera_->SetPosition({10, 2, 30});
  floating.SetPosition({-1, 0, 5});
  RunFrames(1);
  ExpectFacesCamera(pulsing);
  ExpectFacesCamera(floating);
}

TEST_F(WorldTextTest, PulseShowsTheHighlightAndSetsTheFlagUntilBonusModeEndsItForGood) {
  platform::SceneObject& o = Label({1, 2, 3});
  auto& text = o.Add<game::TextController>();
  auto* animator = o.Get<platform::Animator>();
  platform::SceneObject* highlight = o.child(0);
  text.StopPulse();  // before any start
  EXPECT_FALSE(highlight->activeSelf());
  EXPECT_FALSE(animator->GetBool("pulse"));
  // GetBool reads false for a flag that was never set too, so the call count is what proves the
  // write.
  EXPECT_EQ(animator->calls().total(), 1u) << "the flag is cleared, not left unset";
  text.StartPulse();
  EXPECT_TRUE(highlight->activeSelf());
  EXPECT_TRUE(animator->GetBool("pulse"));
  text.SwitchToBonusMode();
  EXPECT_FALSE(highlight->activeSelf());
  EXPECT_FALSE(animator->GetBool("pulse"));
  text.StartPulse();
  EXPECT_FALSE(highlight->activeSelf());
  EXPECT_FALSE(animator->GetBool("pulse"));
  // Switched on by hand because a highlight that is already hidden could not tell an ignored stop
  // from one that was carried out.
  highlight->SetActive(true);
  text.StopPulse();
  EXPECT_TRUE(highlight->activeSelf()) << "bonus mode ignores stops too";
}

}  // namespace
