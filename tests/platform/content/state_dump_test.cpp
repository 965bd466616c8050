/*
 * Loads a small scene from JSON written to a temporary directory, dumps it and compares the result
 * with the expected order and text. The fixture registers the types, writes the level and the
 * scene, and only then loads, because the scene names both the types and the level.
 */
#include "platform/content/state_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_test_types.h"
#include "platform/content/content.h"

namespace platform {
namespace {

class StateDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterContentTestTypes();
    assets_.Write("levels/level01", R"({"type": "TestLevelData", "fields": {"length": 3}})");
    assets_.Write("scenes/Dump", R"({"objects": [
      {"name": "Root", "position": [1, 0, 0], "children": [
        {"name": "Kid", "active": false, "position": [0.5, 0, 0.1], "components": [
          {"type": "TestMover", "fields": {"baseCount": 3, "speed": 0.1, "mood": "Angry", "target": "@Root",
           "level": "asset:levels/level01"}},
          {"type": "TestSpot", "fields": {"offset": [0, 1, 0]}}],
         "children": [{"name": "Grand"}]}]},
      {"name": "Other"}]})");
    // The scene needs its source before LoadNow can find "Dump".
    scene_.set_source(&content_);
    scene_.LoadNow("Dump");
  }
  // Declaration order matters: content_ is built from assets_.dir(), and scene_, which holds work
  // done through content_, is destroyed first.
  TempAssets assets_;
  Content content_{assets_.dir()};
  Scene scene_;
};

TEST_F(StateDumpTest, ListsObjectsDepthFirstUnderTheSceneAndFrame) {
  nlohmann::ordered_json dump = DumpScene(scene_, 42);
  EXPECT_EQ(dump["scene"], "Dump");
  EXPECT_EQ(dump["frame"], 42);
  std::vector<std::string> paths;
  for (const auto& o : dump["objects"]) paths.push_back(o["path"]);
  // A child follows its parent directly, so Grand comes before Root's sibling Other.
  EXPECT_EQ(paths, (std::vector<std::string>{"Root", "Root/Kid", "Root/Kid/Grand", "Other"}));
}

TEST_F(StateDumpTest, ObjectEntryHasWorldPositionAndEveryFieldInOrder) {
  // Entry 1 is Kid, right after Root. Its world position is Root's (1, 0, 0) plus its own (0.5, 0,
  // 0.1).
  nlohmann::ordered_json kid = DumpScene(scene_, 0)["objects"][1];
  // Comparing the text also checks key order, inherited fields first, and that the float speed
  // prints as 0.1 and not as a widened double.
  EXPECT_EQ(
      kid.dump(),
      R"({"path":"Root/Kid","active":false,"position":[1.5,0.0,0.1],"behaviours":[)"
      R"({"type":"TestMover","fields":{"baseCount":3,"speed":0.1,"label":"","mood":"Angry","target":"Root",)"
      R"("buddy":null,"spawn":null,"level":"asset:levels/level01","onHit":[]}},)"
      R"({"type":"TestSpot","fields":{"offset":[0.0,1.0,0.0]}}]})");
}

}  // namespace
}  // namespace platform
