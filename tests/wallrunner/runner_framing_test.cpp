/*
 * These tests drive the group camera's framing through whole simulated frames and read the results
 * from the target group's weights and the virtual camera's follow offset. A shared scene of two
 * runners, a joystick and a camera is built first, and each test then starts the level, since
 * nobody is framed before that. Deaths are injected by writing the runner's state directly, and
 * finger input goes through the host's pointer. Timing matters throughout, as weights change
 * gradually and stick input takes more than one frame to reach the camera.
 */
#include "wallrunner/runner_framing.h"

#include <gtest/gtest.h>

#include "camera/camera_target_group_controller.h"
#include "input/input_controller.h"
#include "input/virtual_joystick.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator_controller.h"
#include "platform/camrig/target_group.h"
#include "platform/camrig/virtual_camera.h"
#include "platform/ui/ui_image.h"
#include "support/vec_expect.h"
#include "wallrun_scene.h"

namespace wallrun_test {
namespace {

class RunnerFramingTest : public WallRunFixture {
 protected:
  RunnerFramingTest() {
    Make("Input").Add<game::InputController>();
    // Spans z from -5 to 95 with its top at height 0, so both runners, centred at height 1, start
    // standing on it with a long way to run.
    MakeBox("Floor", {kX, -0.5f, kZ + 40}, {10, 1, 100}, 0);
    platform::SceneObject& runners = Make("Runners");
    first = &MakeRunner({kX - 2, 1, kZ}, "First");
    second = &MakeRunner({kX + 2, 1, kZ}, "Second");
    first->object().SetParent(&runners);
    second->object().SetParent(&runners);
    platform::SceneObject& g = Make("Group");
    group = &g.Add<platform::TargetGroup>();
    auto& controller = g.Add<game::CameraTargetGroupController>();
    platform::SceneObject& stick = Make("Stick");
    Make("Background", &stick).Add<platform::UiImage>();
    Make("Joystick", &stick).Add<platform::UiImage>();
    camera = &Make("Cam").Add<platform::VirtualCamera>();
    camera->followOffset = {-9, 6, -9};
    framing = &g.Add<game::RunnerFraming>();
    framing->runners = &runners;
    framing->group = &controller;
    framing->joystick = &stick.Add<game::VirtualJoystick>();
    framing->groupCamera = camera;
  }

  // Matches members by object address. A runner outside the group reads as -1, so a "lighter than"
  // check also holds once it has been dropped.
  float WeightOf(const NPCController* runner) const {
    for (const auto& m : group->members())
      if (m.object.get() == &runner->object()) return m.weight;
    return -1;
  }

  NPCController* first = nullptr;
  NPCController* second = nullptr;
  platform::TargetGroup* group = nullptr;
  platform::VirtualCamera* camera = nullptr;
  game::RunnerFraming* framing = nullptr;
};

TEST_F(RunnerFramingTest, RunnersFadeInAtTheStartAndTheDeadFadeOutAndGo) {
  RunFrames(5);
  EXPECT_TRUE(group->members().empty()) << "nobody is framed before the level starts";
  StartLevel();
  RunFrames(20);
  ASSERT_EQ(group->members().size(), 2u);
  EXPECT_NEAR(WeightOf(first), 0.2f, 0.015f);
  EXPECT_EQ(WeightOf(first), WeightOf(second));
  // Taken while the runner is alive: the raw pointer `second` can't tell that its object is gone,
  // so it must not be used after the fade completes.
  platform::Ref<platform::SceneObject> fallen(&second->object());
  // No animator controller is set in this test, so there is no fall to wait for and the fade
  // starts without a hold.
  Probe::state(*second) = NPC_STATE::DEATH;
  RunFrames(10);
  EXPECT_LT(WeightOf(second), WeightOf(first)) << "the dead one fades out while the other fades in";
  RunFrames(30);
  EXPECT_EQ(fallen, nullptr) << "gone once its weight fell below the threshold";
  EXPECT_EQ(group->members().size(), 1u);
}

struct HoldCase {
  const char* name;
  bool reachable;  // whether the controller can get to its "die" state
  float hold;
  float releasedAt;  // seconds after the death
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of raw bytes.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class RunnerFramingHoldTest : public RunnerFramingTest, public testing::WithParamInterface<HoldCase> {};

// A runner with a fall to play stays framed until it has played (or the hold runs out), then fades.
TEST_P(RunnerFramingHoldTest, TheDeadStayFramedWhileTheirFallPlays) {
  const HoldCase& c = GetParam();
  platform::AnimationClip fall;
  fall.length = 1;
  platform::AnimatorController controller;
  controller.layers = {platform::AnimatorLayer("Base", {"run", "die"})};
  controller.layers[0].states[1].clip = &fall;
  // Without this transition the trigger below is set but "die" is never entered, leaving the hold
  // as the only way to release the runner.
  if (c.reachable) controller.layers[0].transitions = {{"any", "die", "die", "", true, -1, 0.05f}};
  controller.triggers = {"die"};
  controller.bools = {"jump"};
  second->animator->controller = &controller;
  framing->deathHold = c.hold;
  StartLevel();
  RunFrames(20);
  Probe::state(*second) = NPC_STATE::DEATH;
  second->animator->SetTrigger("die");
  // Samples either side of the release: at 0.9 and 1.1 seconds when the one-second fall ends
  // first, at 0.4 and 0.6 when the hold does.
  RunSeconds(c.releasedAt - 0.1f);
  EXPECT_EQ(WeightOf(second), WeightOf(first)) << "still framed as the living are";
  RunSeconds(0.2f);
  EXPECT_LT(WeightOf(second), WeightOf(first) - 0.01f) << "fading out";
  // The controller and clip are locals, while the animator lives until the fixture is torn down,
  // so the pointer is cleared before they go out of scope.
  second->animator->controller = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerFramingHoldTest,
                         testing::Values(HoldCase{"FallEndsFirst", true, 3, 1},
                                         HoldCase{"HoldEndsFirst", false, 0.5f, 0.5f}),
                         [](const testing::TestParamInfo<HoldCase>& i) { return std::string(i.param.name); });

TEST_F(RunnerFramingTest, TheStickSwingsTheCameraAroundTheGroup) {
  StartLevel();
  Press({300, 500});
  RunFrames(1);
  platform::PointerState& pointer = host().pointer();
  for (int i = 0; i < 2; ++i) {  // the stick reads the finger in its frame, the camera follows in the next
    pointer.BeginFrame();
    pointer.held = true;
    // The raw length is about 223.6, so the cut leaves roughly (-178.9, 89.4), keeping the
    // direction.
    pointer.position = {300 - 40, 500 + 20};  // raw knob (-200, 100), cut to length 200
    host().RunFrame(1.0f / 60);
  }
  const platform::Vec3 knob = framing->joystick->knobOffset() * (1 / game::VirtualJoystick::kKnobReach);
  testing_support::ExpectNear(
      camera->followOffset, platform::Vec3{-9 + knob.x * framing->swing.x, 6 + knob.y * framing->swing.y, -9},
      1e-3f);
  // The expected offset above is computed from the live knob and swing, so it would also match if
  // both stayed at zero; this demands a real sideways move.
  EXPECT_LT(camera->followOffset.x, -9 - 5);
  Release({260, 520});
  RunFrames(2);
  testing_support::ExpectNear(camera->followOffset, {-9, 6, -9});
}

}  // namespace
}  // namespace wallrun_test
