// The shipped levels and the Main scene keep the rules the race relies on: a mistake in content would
// otherwise show only as a racer stuck or pushed off its lane in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/register_all.h"
#include "flow/game_controller.h"
#include "flow/level_data.h"
#include "input/tutorial.h"
#include "input/tutorial_manager.h"
#include "lane/ai_player_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "lane/button_3d.h"
#include "platform/content/content.h"
#include "platform/content/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/event.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace flow_test {
namespace {

using game::BlockType;

// How many blocks a type pushes back: a push distance of -2 gives 2, while zero or a forward push
// gives 0.
int MinusDistance(BlockType t) { return std::max(0, -game::PushDistance(t)); }

// The object itself counts too, so one bare object anywhere in the tree makes this false.
bool EveryObjectHasAMeshRenderer(const platform::SceneObject& o) {
  if (!o.Get<platform::MeshRenderer>()) return false;
  for (const platform::SceneObject* c : o.children())
    if (!EveryObjectHasAMeshRenderer(*c)) return false;
  return true;
}

// Tag and trigger box must sit on the same object; a tagged object without a trigger does not end
// the search, which goes on through its children.
bool HoldsAFinishTrigger(const platform::SceneObject& o) {
  if (o.tag() == "Finish")
    if (auto* box = o.Get<platform::BoxCollider>(); box && box->isTrigger) return true;
  for (const platform::SceneObject* c : o.children())
    if (HoldsAFinishTrigger(*c)) return true;
  return false;
}

// Reads the content's templates directly, with no scene or frames, so the tests see the values as
// they were authored rather than what running code made of them.
class ShippedContentTest : public ::testing::Test {
 protected:
  // The types must be registered before the first SceneRoots call, so that the components named in
  // the content can be built.
  ShippedContentTest() { app::RegisterAllTypes(); }

  // Searches each root with its children. The result lives in content_, so it is valid as long as
  // the fixture; a missing controller throws, which fails the test instead of dereferencing null.
  const game::GameController& Controller() {
    for (const platform::ObjectTemplate* root : content_.SceneRoots("Main"))
      if (auto* gc = root->root().GetInChildren<game::GameController>()) return *gc;
    throw std::logic_error("no GameController in Main");
  }
  // Matches the names of roots only, not of objects below them.
  const platform::SceneObject& Root(const char* name) {
    for (const platform::ObjectTemplate* root : content_.SceneRoots("Main"))
      if (root->root().name() == name) return root->root();
    throw std::logic_error(std::string("no root ") + name);
  }

  platform::Content content_{HOPRACE_SOURCE_ASSETS};
};

TEST_F(ShippedContentTest, EveryLaneKeepsTheRulesOfALane) {
  const auto& levels = Controller().levelData;
  ASSERT_GE(levels.size(), 15u);
  for (size_t n = 0; n < levels.size(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    const game::LevelData& level = *levels[n];
    ASSERT_NE(level.levelPrefab, nullptr);
    const platform::SceneObject* lane = level.levelPrefab->root().FindChild("Blocks");
    ASSERT_NE(lane, nullptr);
    ASSERT_NE(lane->Get<game::BlockManager>(), nullptr);
    const auto& blocks = lane->children();
    ASSERT_GE(blocks.size(), 8u);
    std::set<int> avoid(level.avoidIndices->begin(), level.avoidIndices->end());
    for (size_t i = 0; i < blocks.size(); ++i) {
      SCOPED_TRACE("block " + std::to_string(i));
      const game::Block* block = blocks[i]->Get<game::Block>();
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(blocks[i]->layer(), platform::Layers::NameToLayer("Block"));
      EXPECT_NE(blocks[i]->Get<platform::BoxCollider>(), nullptr);
      // Block i has i blocks behind it, so a push back of 2 is allowed from index 2 on; from index
      // 1 it would land on -1.
      EXPECT_GE(static_cast<int>(i), MinusDistance(block->blockType)) << "a push back would leave the lane";
      if (block->blockType == BlockType::Broken) {
        EXPECT_TRUE(EveryObjectHasAMeshRenderer(*blocks[i]));
      }
      // n counts from 0, so this is the level shown to the player as level 1.
      if (n == 0) {
        EXPECT_TRUE(block->blockType != BlockType::Bomb && block->blockType != BlockType::Death &&
                    block->blockType != BlockType::Broken && MinusDistance(block->blockType) == 0)
            << "the first level is gentle";
      }
      int i32 = static_cast<int>(i);
      // A jump covers one to three blocks, so one of the next three must be free. Standing on
      // block 4, avoiding 5 and 6 is fine because 7 is left; avoiding 5, 6 and 7 leaves nowhere to
      // go. Near the end, an index past the lane counts as free unless it is listed.
      EXPECT_FALSE(avoid.count(i32 + 1) && avoid.count(i32 + 2) && avoid.count(i32 + 3))
          << "the rival must find a target to land on";
    }
    EXPECT_TRUE(HoldsAFinishTrigger(*blocks.back())) << "under the lane, so the rival's copy gets one too";
  }
}

TEST_F(ShippedContentTest, TheRivalGrowsHarderLevelByLevel) {
  const auto& levels = Controller().levelData;
  auto blocks = [](const game::LevelData& l) {
    return l.levelPrefab->root().FindChild("Blocks")->children().size();
  };
  // The delays are tuned lane by lane so that the race tightens (tools/level_proof.py holds that), so they
  // need not fall; they stay between a person's press again (0.3 s) and 1 s, and never cross.
  for (size_t n = 1; n < levels.size(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n + 1));
    const game::LevelData& before = *levels[n - 1];
    const game::LevelData& level = *levels[n];
    EXPECT_GT(level.minMoveDelay, 0.3f) << "no quicker than a person's press";
    EXPECT_LT(level.maxMoveDelay, 1.0f);
    // Accuracy and lane length must rise strictly, so two neighbouring levels with equal values
    // fail. A new level placed in the middle of the list has to fit between both its neighbours.
    EXPECT_GT(level.accuracy, before.accuracy);
    EXPECT_GT(blocks(level), blocks(before));
    EXPECT_LE(level.minMoveDelay, level.maxMoveDelay);
  }
}

TEST_F(ShippedContentTest, TheFirstTwoLevelsEachHaveATutorialOnTheJumpButtons) {
  const platform::SceneObject& manager = Root("TutorialManager");
  ASSERT_NE(manager.Get<game::TutorialManager>(), nullptr);
  std::vector<game::Tutorial*> tutorials;
  // Both tutorials are components of the manager's own object, so they are collected from there
  // and not from its children.
  manager.GetAll<game::Tutorial>(tutorials);
  ASSERT_EQ(tutorials.size(), 2u);
  for (const game::Tutorial* t : tutorials) {
    EXPECT_FALSE(t->enabled()) << "only the manager enables a tutorial";
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(t->points.empty());
    for (const auto& point : t->points) {
      // Stops the test on null, since the next check reads the point's name for its message.
      ASSERT_NE(point, nullptr);
      EXPECT_NE(point->Get<game::Button3D>(), nullptr) << point->name();
    }
    ASSERT_NE(t->touchGesture, nullptr);
    EXPECT_NE(t->touchGesture->Get<platform::CanvasGroup>(), nullptr);
    // The gesture and the circle both start hidden.
    EXPECT_FALSE(t->touchGesture->activeSelf());
    ASSERT_NE(t->touchCircle, nullptr);
    EXPECT_FALSE(t->touchCircle->activeSelf());
    EXPECT_EQ(t->touchCircle->Get<platform::Collider>(), nullptr)
        << "the presses' casts must reach the buttons";
    EXPECT_NE(t->canvasRectTransform, nullptr);
  }
}

TEST_F(ShippedContentTest, TheThreeJumpButtonsDriveThePlayersRacer) {
  const platform::SceneObject& camera = Root("Main Camera");
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    // The buttons hang under the camera in ButtonRig, so renaming either that object or a button
    // breaks this path.
    const platform::SceneObject* button = camera.FindPath("ButtonRig/JumpButton" + std::to_string(n));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->layer(), platform::Layers::NameToLayer("Button"));
    EXPECT_EQ(button->localPosition().y, 0) << "a button rests at local height 0";
    const auto& bindings = button->Get<game::Button3D>()->onPressed.bindings();
    // Must hold before the two bindings are read by index.
    ASSERT_EQ(bindings.size(), 2u) << "a click, then the jump";
    EXPECT_EQ(bindings[0].method->name, "PlayButtonSound");
    EXPECT_EQ(bindings[1].method->name, "JumpStep");
    // Button n passes n to JumpStep, so button 2 jumps two blocks. std::get throws if the argument
    // was authored as another type.
    EXPECT_EQ(std::get<int32_t>(bindings[1].arg.value), n);
    // Checked by name because the rival carries the tag Player as well, so a tag could not tell
    // the two racers apart.
    EXPECT_EQ(bindings[1].target->object().name(), "Player");
  }
  const platform::SceneObject& rival = Root("Rival");
  EXPECT_FALSE(rival.activeSelf()) << "the build places and activates the rival";
  EXPECT_NE(rival.Get<game::AIPlayerController>(), nullptr);
  EXPECT_EQ(Root("Player").tag(), "Player");
  EXPECT_EQ(rival.tag(), "Player");
}

// A sprite name without its file draws a plain rectangle, which reads as a glitch rather than an error.
TEST_F(ShippedContentTest, EverySpriteAWidgetOfMainNamesIsDrawn) {
  // A set, so a sprite used by many widgets is listed once, and the first name in the message is
  // the alphabetically first.
  std::set<std::string> missing;
  // Counts the sprites seen, so that a walk which finds none fails instead of passing with nothing
  // missing.
  int named = 0;
  // A lambda cannot name itself, so it is handed itself as a parameter to recurse. It does not ask
  // whether an object is active, so a panel that starts hidden is checked too.
  auto walk = [&](const platform::SceneObject& o, auto& self) -> void {
    if (const auto* image = o.Get<platform::UiImage>(); image && !image->sprite.empty()) {
      ++named;
      // A sprite named "coin" is looked for as sprites/coin.png under the source assets.
      const auto file = std::filesystem::path(HOPRACE_SOURCE_ASSETS) / "sprites" / (image->sprite + ".png");
      if (!std::filesystem::exists(file)) missing.insert(image->sprite);
    }
    for (const platform::SceneObject* c : o.children()) self(*c, self);
  };
  for (const platform::ObjectTemplate* root : content_.SceneRoots("Main")) walk(root->root(), walk);
  EXPECT_GT(named, 0);
  EXPECT_TRUE(missing.empty()) << "first missing: " << (missing.empty() ? "" : *missing.begin());
}

}  // namespace
}  // namespace flow_test
