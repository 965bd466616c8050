// A template named through a LazyTemplate is read when it is first used, prefetched or not, and a
// reference that cannot be resolved fails then, naming the file and field that made it.
#include "platform/content/lazy_template.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "content_test_types.h"
#include "platform/content/content.h"
#include "platform/content/content_error.h"
#include "platform/content/state_dump.h"

namespace platform {
namespace {

// Off the origin and turned, with a reference inside it and a template copy of its own.
const char* kLane = R"({"template": {"name": "Lane", "position": [3, -1, 7], "rotation": [0, 35, 10],
  "components": [{"type": "TestMover", "fields": {"speed": 4.5, "target": "@Lane/End", "spawn": "asset:templates/coin"}}],
  "children": [{"name": "Start", "position": [0, 0, 1.5], "components": [{"type": "TestSpot", "fields": {"offset": [2, 0, 0]}}]},
               {"template": "asset:templates/coin", "position": [0, 1, 3]},
               {"name": "End", "position": [0, 0, 9], "scale": [2, 1, 2]}]}})";
// One object without children, so each copy of the coin adds exactly one line to a dump.
const char* kCoin = R"({"template": {"name": "Coin", "components": [{"type": "TestSpot", "fields": {"offset": [0, 1, 0]}}]}})";
// Names the lane but not the coin; the coin is reached only through the lane.
const char* kLevel = R"({"type": "TestLevelData", "fields": {"length": 9, "lane": "asset:templates/lane"}})";

class LazyTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterContentTestTypes();
    assets_.Write("templates/lane", kLane);
    assets_.Write("templates/coin", kCoin);
    assets_.Write("levels/level01", kLevel);
  }
  // The cast relies on level01 being declared as TestLevelData. The reference points into an asset
  // obtained from content, so callers keep that Content alive while they use it.
  static const TestLevelData& Level(Content& content) {
    return static_cast<const TestLevelData&>(*content.Asset("levels/level01"));
  }
  // Every object of the tree, depth first, with its placement and fields as the state dump writes them.
  static std::vector<std::string> Dump(const SceneObject& root) {
    std::vector<std::string> out;
    // An explicit stack takes the place of recursion. Children are pushed last to first, so the
    // first child is popped next and the lines come out in document order.
    std::vector<const SceneObject*> open = {&root};
    while (!open.empty()) {
      const SceneObject* o = open.back();
      open.pop_back();
      out.push_back(DumpObject(*o).dump());
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) open.push_back(*it);
    }
    return out;
  }
  // Builds once the worker has parsed the file; a few seconds at most.
  static bool FinishWithin(const LazyTemplate& lane, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // FinishPrefetch is tried at least once, even with a limit of zero. An error it throws passes
    // through to the caller, which the failure test below relies on.
    while (!lane.FinishPrefetch()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  TempAssets assets_;
};

TEST_F(LazyTemplateTest, TheTemplateIsReadOnFirstUseOnceForEveryCopy) {
  Content content(assets_.dir());
  const TestLevelData& level = Level(content);
  EXPECT_EQ(content.filesRead(), 1) << "the level alone";
  EXPECT_FALSE(level.lane.resolved());
  EXPECT_TRUE(level.lane != nullptr) << "saying it names one reads nothing";
  EXPECT_EQ(level.lane.name(), "templates/lane");
  EXPECT_EQ(content.filesRead(), 1);

  // Copied before anything is resolved, so the checks below show that resolving through the copy
  // also resolves the original.
  const TestLevelData copy = level;  // a level copied into a scene shares the link
  const ObjectTemplate* lane = copy.lane.get();
  ASSERT_NE(lane, nullptr);
  // One level, one lane and one coin make 3. The lane names the coin twice, as spawn and as a
  // child, yet it is read once.
  EXPECT_EQ(content.filesRead(), 3) << "the lane and the coin it copies";
  EXPECT_TRUE(level.lane.resolved());
  EXPECT_EQ(level.lane.get(), lane);
  EXPECT_EQ(content.Template("templates/lane"), lane) << "the one cached template";
  EXPECT_EQ(content.filesRead(), 3);
  const SceneObject& root = lane->root();
  EXPECT_EQ(root.localPosition(), (Vec3{3, -1, 7}));
  // "@Lane/End" in the JSON must lead to the End child of this very tree.
  EXPECT_EQ(root.Get<TestMover>()->target.get(), root.FindChild("End"));
  EXPECT_EQ(root.Get<TestMover>()->spawn, content.Template("templates/coin"));
  // Start, the coin copy and End, in the order of the JSON.
  ASSERT_EQ(root.children().size(), 3u);
  EXPECT_EQ(root.children()[1]->name(), "Coin");
}

TEST_F(LazyTemplateTest, APrefetchedTemplateIsBuiltFromTheWorkersParseAndEqualsADirectOne) {
  // A separate Content, so its cache and its file count cannot help the prefetched one below.
  Content direct(assets_.dir());
  const std::vector<std::string> expected = Dump(Level(direct).lane->root());

  Content content(assets_.dir());
  const LazyTemplate& lane = Level(content).lane;
  EXPECT_FALSE(content.Parsed("templates/lane"));
  EXPECT_FALSE(lane.FinishPrefetch()) << "nothing was asked for";
  lane.Prefetch();
  lane.Prefetch();  // asked twice, read once
  // The worker runs on its own thread, so the test polls, with a deadline that turns a stuck
  // worker into a failure instead of a hang.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!content.Parsed("templates/lane") && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(content.Parsed("templates/lane"));
  EXPECT_FALSE(lane.resolved()) << "parsed is not built: the build waits for a frame";
  // The build reads nothing: the worker read the lane and the coin it names.
  std::filesystem::remove_all(assets_.dir() / "templates");
  ASSERT_TRUE(FinishWithin(lane, std::chrono::seconds(10)));
  EXPECT_TRUE(lane.resolved());
  EXPECT_EQ(Dump(lane->root()), expected);
  // Both counts cover the same files, so prefetching, even when asked for twice, costs no extra
  // read.
  EXPECT_EQ(content.filesRead(), direct.filesRead());
}

// A lane of `count` blocks after the shipped children; block `broken` (if any) has a bad field.
std::string LongLane(int count, int broken = -1) {
  // The last "]}}" in kLane closes the children array, so blocks land just after End; that is why
  // each one starts with a comma. Block 5, for example, is named B5 with position [0, 0, 10] and
  // offset [0, 5, 0]. The broken block gets the string "far" where an array of three belongs. The
  // default of -1 matches no index, so no block is broken.
  std::string lane = kLane;
  std::string blocks;
  for (int i = 0; i < count; ++i)
    blocks += R"(, {"name": "B)" + std::to_string(i) + R"(", "position": [0, 0, )" + std::to_string(2 * i) +
              R"(], "components": [{"type": "TestSpot", "fields": {"offset": )" +
              (i == broken ? std::string(R"("far")") : "[0, " + std::to_string(i) + ", 0]") + "}}]}";
  lane.insert(lane.rfind("]}}"), blocks);
  return lane;
}

TEST_F(LazyTemplateTest, ALargeTemplateIsBuiltInStepsThatALoadMayFinish) {
  assets_.Write("templates/lane", LongLane(300));
  Content direct(assets_.dir());
  const std::vector<std::string> expected = Dump(Level(direct).lane->root());
  // The root, its 3 shipped children and 300 blocks make 304 objects.
  ASSERT_EQ(expected.size(), 304u);
  // The first pass steps until the build is done; the second stops after three unfinished steps
  // and lets an ordinary load complete it. Both must give the same tree and the same file count.
  for (bool loadMidway : {false, true}) {
    SCOPED_TRACE(loadMidway ? "asked for midway" : "steps to the end");
    Content content(assets_.dir());
    const LazyTemplate& lane = Level(content).lane;
    lane.Prefetch();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!content.Parsed("templates/lane") && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    int steps = 0;
    // Only calls that return false are counted, so the call that completes the build is not a
    // step. The cap of 1000 ends the loop if the build never finishes.
    while (!lane.FinishPrefetch() && steps < 1000) {
      ++steps;
      if (loadMidway && steps == 3) break;
    }
    EXPECT_GE(steps, 3) << "300 blocks are more than one step";
    if (loadMidway) {
      EXPECT_FALSE(lane.resolved());
    }
    // In the midway pass this must take over the partly built template; the next check expects the
    // lazy link to hand out the same pointer.
    const ObjectTemplate* built = content.Template("templates/lane");  // a load finishes what is left
    EXPECT_EQ(lane.get(), built);
    EXPECT_EQ(Dump(built->root()), expected);
    EXPECT_EQ(content.filesRead(), direct.filesRead());
  }
}

TEST_F(LazyTemplateTest, AReferenceThatCannotBeResolvedFailsWhenUsedNamingTheFileAndField) {
  struct Case {
    const char* what;
    std::string name, text;  // written over the shipped lane ("" removes it)
    std::string lane;        // the level's field
    // Compared as a prefix: the "not JSON" case gives only the file name and leaves the parser's
    // own words open.
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing file", "templates/lane", "", "asset:templates/lane",
       "assets/levels/level01.json: /fields/lane: no such file assets/templates/lane.json"},
      {"a data asset where a template belongs", "levels/other", kLevel, "asset:levels/other",
       "assets/levels/level01.json: /fields/lane: asset:levels/other is a data asset, not a template"},
      {"a name that climbs out", "templates/lane", kLane, "asset:../lane",
       "assets/levels/level01.json: /fields/lane: bad asset name \"../lane\""},
      {"broken template", "templates/lane", R"({"template": {"name": "Lane", "scale": [1, 2]}})",
       "asset:templates/lane", "assets/templates/lane.json: /template/scale: expected an array of 3"},
      {"not JSON", "templates/lane", R"({"template": )", "asset:templates/lane", "assets/templates/lane.json: "},
      {"a bad field deep in a large template", "templates/lane", LongLane(300, 250), "asset:templates/lane",
       "assets/templates/lane.json: /template/children/253/components/0/fields/offset: expected an array of 3"},
  };
  for (const Case& c : cases) {
    for (bool prefetch : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (prefetch ? ", prefetched" : ""));
      // A new directory for each run, since a case may remove or overwrite the shipped files.
      TempAssets dir;
      dir.Write("templates/coin", kCoin);
      dir.Write("templates/lane", kLane);
      dir.Write("levels/level01", R"({"type": "TestLevelData", "fields": {"lane": ")" + c.lane + R"("}})");
      // Runs after the shipped files are written, so the case's version wins. The deep case puts
      // its bad block at index 250, which the message calls child 253 because three shipped
      // children come first.
      if (c.text.empty())
        std::filesystem::remove(dir.dir() / (c.name + ".json"));
      else
        dir.Write(c.name, c.text);
      Content content(dir.dir());
      const LazyTemplate* lane = nullptr;
      // Even a missing file or a malformed asset name must not fail here; the error is due only
      // when the lane is used.
      ASSERT_NO_THROW(lane = &static_cast<const TestLevelData*>(content.Asset("levels/level01"))->lane)
          << "the level reads without its lane";
      if (prefetch) lane->Prefetch();
      // Twice: a failed resolve leaves nothing behind that would change the second answer.
      for (int attempt = 0; attempt < 2; ++attempt) {
        try {
          // With prefetch, the first attempt meets the error through FinishPrefetch and the second
          // through get; without it, both use get. The expected message is the same on either
          // route.
          if (prefetch && attempt == 0)
            FinishWithin(*lane, std::chrono::seconds(10));
          else
            lane->get();
          // Reached if the call returns at all, which includes FinishWithin running out of time.
          ADD_FAILURE() << "no error";
        } catch (const ContentError& e) {
          EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
        }
        EXPECT_FALSE(lane->resolved());
      }
    }
  }
}

}  // namespace
}  // namespace platform
