/*
 * Pins down the label, the arithmetic and the look of each kind of gate. The plain tests make a
 * gate without a scene and call GetText and CalcValue directly. The scene tests attach one to an
 * object with renderers, set its fields, run a single frame and then read what the gate wrote to
 * the text and the materials. The fields have to be set before that frame, since the results are
 * read right after it.
 */
#include "rewards/multiplier.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text_label.h"
#include "support/scene_fixture.h"

namespace {

using game::MULTIPLIER_VALUE;

// Belongs to no scene object, which is enough for GetText and CalcValue but not for the labelling
// and recolouring tested further down.
game::Multiplier Gate(MULTIPLIER_VALUE value) {
  game::Multiplier gate;
  gate.value = value;
  return gate;
}

TEST(MultiplierTest, EachValueShowsItsLabelAndAppliesItsOperation) {
  struct Case {
    MULTIPLIER_VALUE value;
    const char* label;
    int32_t at50;
    int32_t at0;
  };
  // Subtraction stops at zero, so 50 - 100 gives 0. Division drops the remainder: 50 / 3 gives 16
  // and 50 / 4 gives 12.
  const Case cases[] = {
      {MULTIPLIER_VALUE::ADD_100, "$100", 150, 100}, {MULTIPLIER_VALUE::ADD_200, "$200", 250, 200},
      {MULTIPLIER_VALUE::ADD_400, "$400", 450, 400}, {MULTIPLIER_VALUE::ADD_500, "$500", 550, 500},
      {MULTIPLIER_VALUE::MIN_100, "-100", 0, 0},     {MULTIPLIER_VALUE::MIN_200, "-200", 0, 0},
      {MULTIPLIER_VALUE::MIN_400, "-400", 0, 0},     {MULTIPLIER_VALUE::MIN_500, "-500", 0, 0},
      {MULTIPLIER_VALUE::MUL_2, "x2", 100, 0},       {MULTIPLIER_VALUE::MUL_3, "x3", 150, 0},
      {MULTIPLIER_VALUE::MUL_4, "x4", 200, 0},       {MULTIPLIER_VALUE::MUL_5, "x5", 250, 0},
      {MULTIPLIER_VALUE::DIV_2, "/2", 25, 0},        {MULTIPLIER_VALUE::DIV_3, "/3", 16, 0},
      {MULTIPLIER_VALUE::DIV_4, "/4", 12, 0},        {MULTIPLIER_VALUE::DIV_5, "/5", 10, 0},
  };
  for (const Case& c : cases) {
    game::Multiplier gate = Gate(c.value);
    EXPECT_EQ(gate.GetText(), c.label) << c.label;
    EXPECT_EQ(gate.CalcValue(50), c.at50) << c.label;
    EXPECT_EQ(gate.CalcValue(0), c.at0) << c.label;
  }
  // The subtractions in the table all end at zero; this one has enough to take from and shows the
  // plain difference.
  EXPECT_EQ(Gate(MULTIPLIER_VALUE::MIN_200).CalcValue(1000), 800);
}

TEST(MultiplierTest, NumbersOutsideTheEnumerationShowNothingAndGiveZero) {
  // The table above has sixteen values; 16 and -1 lie just outside them on either side.
  for (int32_t n : {16, 99, -1}) {
    game::Multiplier gate = Gate(static_cast<MULTIPLIER_VALUE>(n));
    EXPECT_EQ(gate.GetText(), "") << n;
    EXPECT_EQ(gate.CalcValue(50), 0) << n;
  }
}

TEST(MultiplierTest, ArithmeticWrapsLikeThirtyTwoBitIntegersAndTheClampSeesTheWrappedDifference) {
  // The first 1 of the 100 wraps INT_MAX to INT_MIN, and the other 99 count up from there.
  EXPECT_EQ(Gate(MULTIPLIER_VALUE::ADD_100).CalcValue(INT_MAX), INT_MIN + 99);
  // Twice 2^31 - 1 is 2^32 - 2, which is -2 once reduced to 32 bits.
  EXPECT_EQ(Gate(MULTIPLIER_VALUE::MUL_2).CalcValue(INT_MAX), -2);
  // 3 x 2^30 less 2^32 is -2^30.
  EXPECT_EQ(Gate(MULTIPLIER_VALUE::MUL_3).CalcValue(1 << 30), -(1 << 30));
  // INT_MIN - 50 wraps round to INT_MAX - 49. That is positive, so a clamp applied after the
  // subtraction leaves it alone.
  EXPECT_EQ(Gate(MULTIPLIER_VALUE::MIN_100).CalcValue(INT_MIN + 50), INT_MAX - 49)
      << "wrapped, so not clamped";
  // -507 does not wrap, so here the clamp does act.
  EXPECT_EQ(Gate(MULTIPLIER_VALUE::MIN_500).CalcValue(-7), 0);
  EXPECT_EQ(Gate(MULTIPLIER_VALUE::DIV_3).CalcValue(-7), -2) << "division truncates toward zero";
  EXPECT_EQ(Gate(MULTIPLIER_VALUE::DIV_2).CalcValue(INT_MIN), INT_MIN / 2);
}

class GateSceneTest : public testing_support::SceneFixture {
 protected:
  // The negative materials are assigned whatever the flag says, so a gate that is not negative
  // keeps its own look because of the flag alone.
  game::Multiplier& Build(MULTIPLIER_VALUE value, bool negative) {
    platform::SceneObject& root = Make("Gate");
    root.SetPosition({3, 2, 40});
    root.Add<platform::MeshRenderer>().SetSharedMaterial(&frame_);
    Make("Inside", &root).Add<platform::MeshRenderer>().SetSharedMaterial(&inside_);
    Make("Text", &root).Add<platform::TextLabel>();
    auto& gate = root.Add<game::Multiplier>();
    gate.value = value;
    gate.negative = negative;
    gate.negMaterialInside = &negInside_;
    gate.negMaterialOutside = &negFrame_;
    RunFrames(1);
    return gate;
  }
  // Slot 0 is the renderer on the gate's own object, any other number the one on its Inside child,
  // which must exist.
  const platform::Material* Slot(game::Multiplier& gate, int slot) {
    platform::SceneObject& o = slot == 0 ? gate.object() : *gate.object().FindChild("Inside");
    return o.Get<platform::MeshRenderer>()->sharedMaterial();
  }
  // Compared by address only, so they need no contents.
  platform::Material frame_, inside_, negFrame_, negInside_;
};

TEST_F(GateSceneTest, TheGateLabelsItselfAndANegativeOneWearsTheOutsideInSlotZeroAndTheInsideInSlotOne) {
  game::Multiplier& gate = Build(MULTIPLIER_VALUE::MIN_400, true);
  EXPECT_EQ(gate.object().FindChild("Text")->Get<platform::TextLabel>()->text(), "-400");
  EXPECT_EQ(Slot(gate, 0), &negFrame_);
  EXPECT_EQ(Slot(gate, 1), &negInside_);
}

TEST_F(GateSceneTest, AnOpenFrameGateRecoloursEveryBarButNotItsOtherParts) {
  // Unlike Build's gate, this root has no renderer of its own and no Text child.
  platform::SceneObject& root = Make("Gate");
  root.SetPosition({-2, 2.4f, 31});
  // Rail starts with the same material as the bars, so only its name can keep it from being
  // recoloured. The names are compared through std::string because == on two char pointers would
  // compare addresses.
  for (const char* name : {"FrameTop", "FrameLeft", "Inside", "Rail"})
    Make(name, &root).Add<platform::MeshRenderer>().SetSharedMaterial(name == std::string("Inside") ? &inside_ : &frame_);
  auto& gate = root.Add<game::Multiplier>();
  gate.value = MULTIPLIER_VALUE::DIV_2;
  gate.negative = true;
  gate.negMaterialInside = &negInside_;
  gate.negMaterialOutside = &negFrame_;
  RunFrames(1);
  const auto worn = [&](const char* name) { return root.FindChild(name)->Get<platform::MeshRenderer>()->sharedMaterial(); };
  EXPECT_EQ(worn("FrameTop"), &negFrame_);
  EXPECT_EQ(worn("FrameLeft"), &negFrame_);
  EXPECT_EQ(worn("Inside"), &negInside_);
  EXPECT_EQ(worn("Rail"), &frame_) << "only the bars named Frame...";
}

TEST_F(GateSceneTest, AGateThatIsNotNegativeKeepsTheMaterialsOfItsTemplate) {
  game::Multiplier& gate = Build(MULTIPLIER_VALUE::MUL_3, false);
  EXPECT_EQ(gate.object().FindChild("Text")->Get<platform::TextLabel>()->text(), "x3");
  EXPECT_EQ(Slot(gate, 0), &frame_);
  EXPECT_EQ(Slot(gate, 1), &inside_);
}

}  // namespace
