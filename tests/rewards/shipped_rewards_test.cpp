// The shipped levels and the Main scene hold the rewards as the game expects them: coins a landing racer
// touches over safe blocks and outside the rival's copy of the lane, gates that label themselves, a
// staircase to stand on after every finish, a colour set per level, and a cleared panel wired to spread
// its coins and go on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/register_all.h"
#include "flow/color_set.h"
#include "flow/game_controller.h"
#include "flow/level_data.h"
#include "hud/coin_collector.h"
#include "hud/level_cleared_panel.h"
#include "hud/motivation_text_controller.h"
#include "lane/block.h"
#include "platform/content/content.h"
#include "platform/content/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/event.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "rewards/bonus_section.h"
#include "rewards/bonus_step.h"
#include "rewards/coin.h"
#include "rewards/multiplier.h"

namespace rewards_test {
namespace {

class ShippedRewardsTest : public ::testing::Test {
 protected:
  ShippedRewardsTest() { app::RegisterAllTypes(); }
  // The first root with the name wins. A missing one throws, which ends the running test as a
  // failure, so callers use the reference without a null check.
  const platform::SceneObject& Root(const std::string& name) {
    for (const platform::ObjectTemplate* root : content_.SceneRoots("Main"))
      if (root->root().name() == name) return root->root();
    throw std::logic_error("no root " + name);
  }
  // Expects GameManager to carry a GameController: the result of Get is dereferenced at once.
  const game::GameController& Controller() { return *Root("GameManager").Get<game::GameController>(); }
  platform::Content content_{HOPRACE_SOURCE_ASSETS};
};

// The block of the lane under a world z, or nullptr.
const game::Block* BlockAt(const platform::SceneObject& lane, float z) {
  // Looks only at the lane's direct children and compares only z, so the caller checks x itself.
  // The 0.01 takes up float rounding: a reward at z 12.005 finds the block at 12, one at 12.02
  // finds none.
  for (const platform::SceneObject* b : lane.children())
    if (std::abs(b->position().z - z) < 0.01f) return b->Get<game::Block>();
  return nullptr;
}

// Reads the level prefabs as stored, without building a scene or running a frame, so every failure
// here is a fault in the assets and the trace names the level and the object.
TEST_F(ShippedRewardsTest, EveryLevelHasCoinsGatesAStaircaseAndAColourSet) {
  const auto& levels = Controller().levelData;
  const platform::SceneObject* plane = Root("Main Camera").FindChild("CoinPlane");
  ASSERT_NE(plane, nullptr) << "the coins' flights end on it";
  for (size_t n = 0; n < levels.size(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    const platform::SceneObject& root = levels[n]->levelPrefab->root();
    const platform::SceneObject& lane = *root.FindChild("Blocks");
    EXPECT_EQ(lane.GetInChildren<game::Coin>(), nullptr) << "the rival's copy of the lane gets no coins";
    const platform::SceneObject* rewards = root.FindChild("Rewards");
    ASSERT_NE(rewards, nullptr);
    int coins = 0;
    // Blocks that already have a reward over them, kept by address. A second insert of the same
    // block reports false, so two coins, or a coin and a gate, over one block fail.
    std::set<const game::Block*> taken;
    for (const platform::SceneObject* o : rewards->children()) {
      SCOPED_TRACE(o->name());
      const game::Block* under = BlockAt(lane, o->position().z);
      ASSERT_NE(under, nullptr) << "over a block of the lane";
      EXPECT_TRUE(taken.insert(under).second) << "one reward a block: a gate's trigger would touch a coin";
      EXPECT_EQ(under->blockType, game::BlockType::Empty);
      // The first and last blocks of the lane must stay free of rewards. They are told apart by
      // name, so a block between them that shared either name would be refused as well.
      EXPECT_NE(under->object().name(), lane.children().front()->name());
      EXPECT_NE(under->object().name(), lane.children().back()->name());
      // Exact on purpose in the check, unlike the z match: a reward has to carry the very x of its
      // block.
      EXPECT_EQ(o->position().x, under->object().position().x);
      if (const auto* coin = o->Get<game::Coin>()) {
        ++coins;
        EXPECT_GT(coin->rotationSpeed, 0);
        EXPECT_GT(o->position().y, 0.5f) << "within a standing racer's reach";
        EXPECT_LT(o->position().y, 1.7f);
        EXPECT_TRUE(coin->coinPlaneLayer.Contains(plane->layer()));
      } else {
        // Whatever is not a coin has to be a gate, so any other object placed under Rewards stops
        // the test here.
        const auto* gate = o->Get<game::Multiplier>();
        ASSERT_NE(gate, nullptr);
        EXPECT_NE(o->FindChild("Text"), nullptr);
        EXPECT_NE(gate->GetText(), "");
        // Only a negative gate needs the two extra materials; a positive one may leave them unset.
        if (gate->negative) {
          EXPECT_TRUE(gate->negMaterialInside && gate->negMaterialOutside);
        }
      }
    }
    // Gates are not counted, so a level with coins alone still passes.
    EXPECT_GE(coins, 3);

    const auto* section = root.GetInChildren<game::BonusSection>();
    ASSERT_NE(section, nullptr);
    // Takes the last child as the far end of the lane, so the blocks have to be listed in running
    // order.
    EXPECT_GT(section->object().position().z, lane.children().back()->position().z) << "after the finish";
    EXPECT_FALSE(section->gradient.keys.empty());
    const platform::SceneObject& step = section->stepPrefab->root();
    ASSERT_NE(step.Get<game::BonusStep>(), nullptr);
    const platform::SceneObject* ground = step.FindChild("Step");
    ASSERT_NE(ground, nullptr);
    EXPECT_NE(ground->Get<platform::MeshRenderer>(), nullptr);
    EXPECT_EQ(ground->layer(), platform::Layers::NameToLayer("Block")) << "a racer stands on it";

    const game::ColorSet* theme = levels[n]->colorSet;
    ASSERT_NE(theme, nullptr);
    for (const platform::Material* m :
         {theme->wallMaterial, theme->floorMaterial, theme->floorSideMaterial, theme->enemyMaterial,
          theme->fenceMaterial, theme->crateMaterial, theme->buildingMaterial, theme->fogMaterial})
      EXPECT_NE(m, nullptr);
  }
}

// Checks the wiring alone: no button is pressed. The bindings are read from the scene and compared
// by method name, so renaming either method means changing this test too.
TEST_F(ShippedRewardsTest, TheClearedPanelsNextButtonSpreadsTheCoinsThenGoesOn) {
  const platform::SceneObject& canvas = Root("Canvas");
  const platform::SceneObject& panel = *canvas.FindChild("LevelClearedPanel");
  const auto* cleared = panel.Get<game::LevelClearedPanel>();
  ASSERT_NE(cleared, nullptr);
  EXPECT_FALSE(cleared->emojis.empty());
  EXPECT_FALSE(cleared->motivationTexts.empty());
  EXPECT_TRUE(cleared->emoji && cleared->motivationText && cleared->coinSpreadSound &&
              cleared->coinCollectSound);
  const platform::SceneObject* collectorObject = panel.FindChild("CoinCollector");
  ASSERT_NE(collectorObject, nullptr) << "a direct child of the panel";
  const auto* collector = collectorObject->Get<game::CoinCollector>();
  ASSERT_NE(collector, nullptr);
  // Both components must point at the same label object, not merely at labels with equal text.
  EXPECT_EQ(collector->coinText.get(), cleared->coinText.get()) << "the count climbs from the old total";
  const auto* next = panel.FindChild("NextButton")->Get<platform::UiButton>();
  EXPECT_EQ(collector->continueButton.get(), next);
  const auto& clicks = next->onClick.bindings();
  // Stops the test before clicks[0] is read from a list that is too short.
  ASSERT_GE(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].method->name, "SpreadCoins") << "first: the reload 2.9 s later leaves it time";
  bool goesOn = false;
  // GotoNextLevel may stand anywhere in the list; with SpreadCoins required at index 0, it can
  // only come after it.
  for (const auto& click : clicks) goesOn |= click.method->name == "GotoNextLevel";
  EXPECT_TRUE(goesOn);
  const auto* mtc = Root("GameManager").Get<game::MotivationTextController>();
  EXPECT_GE(mtc->texts.size(), 2u);
  EXPECT_NE(mtc->text.get(), nullptr);
}

}  // namespace
}  // namespace rewards_test
