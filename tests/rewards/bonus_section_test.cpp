/*
 * Builds bonus staircases from a small template and checks the placing, labels and colours of the
 * steps, then the gradient by itself. Section() returns before any frame has run, so a test can
 * still change fields; the next frame creates the steps as children of the section. Steps() and
 * Colour() then read the result back from the scene.
 */
#include "rewards/bonus_section.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object_template.h"
#include "platform/ui/text_label.h"
#include "rewards/bonus_step.h"
#include "rewards/gradient.h"
#include "support/scene_fixture.h"
#include "support/vec_expect.h"

namespace {

constexpr platform::Rgba kRed = {1, 0, 0, 1};
// The alpha differs from that of kRed, so a blend that skipped alpha would show.
constexpr platform::Rgba kBlue = {0, 0, 1, 0.5f};

// A step template as the levels have it: BonusStep on the root, the renderer on "Step", two labels.
class StaircaseTest : public testing_support::SceneFixture {
 protected:
  StaircaseTest() {
    auto root = std::make_unique<platform::SceneObject>("BonusStep");
    auto& step = root->Add<game::BonusStep>();
    root->AddChild("Step").Add<platform::MeshRenderer>().SetSharedMaterial(&shared_);
    // These pointers lead to labels inside the template. The tests expect a different text on each
    // built step, so a copy has to point at its own labels.
    step.textFront = &root->AddChild("TextFront").Add<platform::TextLabel>();
    step.textTop = &root->AddChild("TextTop").Add<platform::TextLabel>();
    stepPrefab_ = std::make_unique<platform::ObjectTemplate>("test/bonus_step", std::move(root));
  }
  game::BonusSection& Section(int32_t numSteps) {
    platform::SceneObject& o = Make("BonusSection");
    // Moved and turned off the origin, so that mixing up local and world positions gives a wrong
    // result.
    o.SetPosition({2, 1, 30});
    o.SetRotation(platform::Quat::AngleAxis(30, platform::Vec3::Up()));
    auto& section = o.Add<game::BonusSection>();
    section.stepPrefab = stepPrefab_.get();
    section.numSteps = numSteps;
    section.gradient.keys = {{0, kRed}, {1, kBlue}};
    return section;
  }
  // Keeps the order of the children, which the tests use as the step number. A child without a
  // BonusStep would give a null entry.
  std::vector<game::BonusStep*> Steps(const game::BonusSection& section) {
    std::vector<game::BonusStep*> out;
    for (platform::SceneObject* child : section.object().children())
      out.push_back(child->Get<game::BonusStep>());
    return out;
  }
  platform::Rgba Colour(const game::BonusStep* step) {
    return step->object().FindChild("Step")->Get<platform::MeshRenderer>()->material().baseColor;
  }
  platform::Material shared_;
  std::unique_ptr<platform::ObjectTemplate> stepPrefab_;
};

TEST_F(StaircaseTest, WithTheDefaultsTenStepsRiseFiveAndAdvanceOneEachLabelledX1ToX10) {
  game::BonusSection& section = Section(10);
  section.initialOffset = {0.5f, -1, 2};
  RunFrames(1);
  auto steps = Steps(section);
  ASSERT_EQ(steps.size(), 10u);
  // Step i sits at the initial offset plus 5 * i up and i forward. Step 3 is therefore at (0.5, -1
  // + 15, 2 + 3) = (0.5, 14, 5) in the section's space.
  for (size_t i = 0; i < steps.size(); ++i) {
    const float fi = static_cast<float>(i);
    EXPECT_EQ(steps[i]->index, static_cast<int32_t>(i));
    testing_support::ExpectNear(steps[i]->object().localPosition(), {0.5f, -1 + 5 * fi, 2 + fi});
    const std::string label = "x" + std::to_string(i + 1);
    EXPECT_EQ(steps[i]->textFront->text(), label);
    EXPECT_EQ(steps[i]->textTop->text(), label);
  }
  // Placed in the section's own space, which is turned and moved off the origin.
  testing_support::ExpectNear(steps[3]->object().position(), section.object().TransformPoint({0.5f, 14, 5}));
}

TEST_F(StaircaseTest, StepsTakeTheGradientAtIOverNNeverItsEndEachOnItsOwnMaterial) {
  game::BonusSection& section = Section(4);
  section.stepHeight = 0.5f;
  // The two nines would show up in the positions if width or height were used for spacing. Step 3
  // lies at 3 * 0.5 = 1.5 up and 3 * 2 = 6 forward.
  section.stepDims = {9, 9, 2};
  RunFrames(1);
  auto steps = Steps(section);
  ASSERT_EQ(steps.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const platform::Rgba want = section.gradient.Evaluate(0.25f * static_cast<float>(i));
    EXPECT_EQ(Colour(steps[i]), want) << "step " << i;
  }
  // The last of four steps samples 3 / 4, not 1. Red is 1 - 0.75 = 0.25, blue is 0.75 and alpha is
  // 1 - 0.75 * 0.5 = 0.625.
  EXPECT_EQ(Colour(steps[3]), (platform::Rgba{0.25f, 0, 0.75f, 0.625f})) << "alpha blends too";
  testing_support::ExpectNear(steps[3]->object().localPosition(),
                              {0, 1.5f, 6});  // only the depth spaces them
  EXPECT_EQ(shared_.baseColor, (platform::Rgba{1, 1, 1, 1})) << "the shared material is left alone";
}

TEST_F(StaircaseTest, ASingleStepTakesTheGradientsStartAndNoneOrFewerBuildNothing) {
  game::BonusSection& one = Section(1);
  RunFrames(1);
  ASSERT_EQ(Steps(one).size(), 1u);
  EXPECT_EQ(Colour(Steps(one)[0]), kRed);
  // Zero and a negative count both leave the section without children.
  for (int32_t n : {0, -3}) {
    game::BonusSection& none = Section(n);
    RunFrames(1);
    EXPECT_TRUE(none.object().children().empty()) << n;
  }
}

TEST(GradientTest, BlendsBetweenKeysAndHoldsBeyondThem) {
  game::Gradient g;
  EXPECT_EQ(g.Evaluate(0.3f), (platform::Rgba{1, 1, 1, 1})) << "no keys: white";
  g.keys = {{0.2f, kRed}, {0.6f, kBlue}};
  EXPECT_EQ(g.Evaluate(0), kRed);
  // 0.4 is half-way from 0.2 to 0.6, so the alpha is the mean of 1 and 0.5.
  const platform::Rgba mid = g.Evaluate(0.4f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.75f);
  EXPECT_EQ(g.Evaluate(1), kBlue);
}

}  // namespace
