/*
 * Writes small JSON files into a temporary assets directory, loads them through Content, and
 * checks either the objects that come out or the exact error text. The loading tests follow a file
 * from scene or template to a cached object tree, and from there to the copies a Scene makes,
 * checking that references point within the right tree. The failure tests are tables of BadCase
 * rows run by ExpectEachFails. The last test covers the layer table, which Content fills on
 * construction and which is shared state, so it has to be reset afterwards. Files are written
 * before the Content that reads them is built.
 */
#include "platform/content/content.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content_test_types.h"
#include "platform/content/content_error.h"
#include "platform/physics/layers.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

class ContentTest : public ::testing::Test {
 protected:
  // Component and asset types are looked up by the name in the JSON, so they must be registered
  // before a Content parses a file. This runs before each test in the fixture, so registering has
  // to tolerate repeats.
  void SetUp() override { RegisterContentTestTypes(); }
  TempAssets assets_;
};

// The target path starts at the template's own root name. An instance given another name must
// still resolve it to its own Shine child.
const char* kCoinTemplate = R"({"template": {"name": "Coin",
  "components": [{"type": "TestMover", "fields": {"speed": 1, "target": "@Coin/Shine"}}],
  "children": [{"name": "Shine", "components": [{"type": "TestSpot", "fields": {"offset": [1, 1, 1]}}]}]}})";

TEST_F(ContentTest, SceneBuildsNestedObjectsAndResolvesForwardAndComponentReferences) {
  // Player refers to objects under Track, which comes later in the file, so references can only be
  // resolved once the objects exist. "@Path" names an object and "@Path:Type" a component on it.
  assets_.Write("scenes/Main", R"({"objects": [
    {"name": "Player", "tag": "Player", "layer": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"type": "TestMover", "fields": {"speed": 2.5, "label": "p", "mood": "Angry",
       "baseCount": 4, "target": "@Track/Lane/End", "buddy": "@Track/Lane:TestSpot"}}],
     "children": [{"name": "Body", "active": false}]},
    {"name": "Track", "children": [{"name": "Lane", "layer": 3,
      "components": [{"type": "TestSpot", "fields": {"offset": [0, 0, 5]}}], "children": [{"name": "End"}]}]}]})");
  Content content(assets_.dir());
  auto roots = content.SceneRoots("Main");
  ASSERT_EQ(roots.size(), 2u);
  const SceneObject& player = roots[0]->root();
  EXPECT_EQ(player.name(), "Player");
  EXPECT_EQ(player.tag(), "Player");
  // The layer was given by name here and resolves to number 4; Lane below gives its layer as a
  // plain number.
  EXPECT_EQ(player.layer(), 4);
  EXPECT_EQ(player.localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(player.localRotation().ToEuler().y, 90, 1e-3);
  ASSERT_EQ(player.children().size(), 1u);
  EXPECT_FALSE(player.children()[0]->activeSelf());
  const auto* mover = player.Get<TestMover>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->speed, 2.5f);
  EXPECT_EQ(mover->label, "p");
  EXPECT_EQ(mover->mood, TestMood::Angry);
  EXPECT_EQ(mover->baseCount, 4);
  const SceneObject& lane = *roots[1]->root().FindChild("Lane");
  EXPECT_EQ(lane.layer(), 3);
  // Both pointers must lead into the tree that Content itself holds, since no Scene has copied it
  // yet.
  EXPECT_EQ(mover->target.get(), lane.FindChild("End"));
  EXPECT_EQ(mover->buddy.get(), lane.Get<TestSpot>());

  // In a scene, the references move to the copies.
  Scene scene;
  // The source has to be set before LoadNow, which asks it for the scene's roots.
  scene.set_source(&content);
  scene.LoadNow("Main");
  EXPECT_EQ(scene.name(), "Main");
  auto* live = scene.Find("Player")->Get<TestMover>();
  // If copying kept the old pointers, these would still lead into Content's cached tree instead of
  // the live scene.
  EXPECT_EQ(live->target.get(), scene.Find("Track/Lane/End"));
  EXPECT_EQ(live->buddy.get(), scene.Find("Track/Lane")->Get<TestSpot>());
}

TEST_F(ContentTest, TemplateInstanceIsACopyWithOverridesAndAdditions) {
  assets_.Write("templates/coin", kCoinTemplate);
  // An override key is "ChildPath:Type", and an empty path, as in ":TestMover", means the
  // instance's root. Listed components and children are added to those of the template. Watcher
  // shows that a reference from outside can reach into the instance by its new name.
  assets_.Write("scenes/Main", R"({"objects": [{"template": "asset:templates/coin", "name": "Coin2",
    "position": [5, 0, 0], "overrides": {":TestMover": {"speed": 9}, "Shine:TestSpot": {"offset": [2, 2, 2]}},
    "components": [{"type": "TestSpot"}], "children": [{"name": "Extra"}]},
    {"name": "Watcher", "components": [{"type": "TestMover", "fields": {"target": "@Coin2/Shine"}}]}]})");
  Content content(assets_.dir());
  const SceneObject& copy = content.SceneRoots("Main")[0]->root();
  EXPECT_EQ(copy.name(), "Coin2");
  EXPECT_EQ(copy.localPosition(), (Vec3{5, 0, 0}));
  // TestMover from the template plus the added TestSpot; likewise Shine plus Extra for the
  // children.
  ASSERT_EQ(copy.components().size(), 2u);
  ASSERT_EQ(copy.children().size(), 2u);
  EXPECT_EQ(copy.children()[1]->name(), "Extra");
  EXPECT_EQ(copy.Get<TestMover>()->speed, 9);
  // The template wrote this as "@Coin/Shine"; the copy is called Coin2, yet its reference leads to
  // its own Shine.
  EXPECT_EQ(copy.Get<TestMover>()->target.get(), copy.FindChild("Shine"));
  EXPECT_EQ(copy.FindChild("Shine")->Get<TestSpot>()->offset, (Vec3{2, 2, 2}));
  EXPECT_EQ(content.SceneRoots("Main")[1]->root().Get<TestMover>()->target.get(), copy.FindChild("Shine"));

  // The overrides must land on the copy alone: the template keeps speed 1, not 9, and offset 1,
  // not 2, or later instances would inherit them.
  const ObjectTemplate* coin = content.Template("templates/coin");
  EXPECT_EQ(coin->name(), "templates/coin");
  EXPECT_EQ(coin->root().Get<TestMover>()->speed, 1);
  EXPECT_EQ(coin->root().FindChild("Shine")->Get<TestSpot>()->offset, (Vec3{1, 1, 1}));
}

TEST_F(ContentTest, AssetReferencesLoadOnceAndShareTheCachedObject) {
  assets_.Write("templates/coin", kCoinTemplate);
  assets_.Write("levels/level01",
                R"({"type": "TestLevelData", "fields": {"length": 12, "avoidIndices": [1, 2]}})");
  assets_.Write("scenes/Main", R"({"objects": [
    {"name": "A", "components": [{"type": "TestMover", "fields": {"level": "asset:levels/level01",
      "spawn": "asset:templates/coin"}}]},
    {"name": "B", "components": [{"type": "TestMover", "fields": {"level": "asset:levels/level01"}}]}]})");
  Content content(assets_.dir());
  auto roots = content.SceneRoots("Main");
  // The cast is unchecked and relies on the "type" written in the file above.
  const auto* level = static_cast<const TestLevelData*>(content.Asset("levels/level01"));
  EXPECT_EQ(level->assetName(), "levels/level01");
  EXPECT_EQ(level->length, 12);
  EXPECT_EQ(level->avoidIndices, (std::vector<int32_t>{1, 2}));
  // Compared by address: both movers share one level object, so equal contents in two copies would
  // not pass.
  EXPECT_EQ(roots[0]->root().Get<TestMover>()->level, level);
  EXPECT_EQ(roots[1]->root().Get<TestMover>()->level, level);
  EXPECT_EQ(roots[0]->root().Get<TestMover>()->spawn, content.Template("templates/coin"));
  // The scene, the level and the template count once each, although the level is referenced twice
  // and also fetched directly.
  EXPECT_EQ(content.filesRead(), 3);
}

TEST_F(ContentTest, SecondLoadOfASceneReadsNoFile) {
  assets_.Write("templates/coin", kCoinTemplate);
  assets_.Write("scenes/Main", R"({"objects": [{"template": "asset:templates/coin"}]})");
  Content content(assets_.dir());
  Scene scene;
  scene.set_source(&content);
  scene.LoadNow("Main");
  // With the directory gone, the second load can only succeed from what Content has kept.
  std::filesystem::remove_all(assets_.dir());
  scene.LoadNow("Main");
  EXPECT_EQ(content.filesRead(), 2);
  // One root, not two: the second load replaces the objects of the first instead of adding to
  // them.
  ASSERT_EQ(scene.roots().size(), 1u);
  // The scene gave no name, so the instance takes the one of the template's root.
  EXPECT_EQ(scene.roots()[0]->name(), "Coin");
  EXPECT_EQ(scene.roots()[0]->Get<TestMover>()->target.get(), scene.Find("Coin/Shine"));
}

// One row of a failure table: the files to write, what to load, and how the error must begin.
struct BadCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;
  std::string load;  // a scene name, or "asset:NAME"
  // Compared as a prefix, so a row may leave out trailing detail, such as the parser's own wording
  // after a line and column.
  std::string message;
};

// Wraps the text of a "fields" object in a scene with one Player and one TestMover. Errors in
// those fields therefore carry a pointer starting with /objects/0/components/0/fields.
std::string Mover(const std::string& fields) {
  return R"({"objects": [{"name": "Player", "components": [{"type": "TestMover", "fields": )" + fields +
         "}]}]}";
}

// Runs each row in its own directory with its own Content, so that neither files nor cached
// results pass from one row to the next. SCOPED_TRACE adds the row's name to a failure, since the
// rows share the same assertion lines.
void ExpectEachFails(const std::vector<BadCase>& cases) {
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempAssets dir;
    for (const auto& [name, text] : c.files) dir.Write(name, text);
    Content content(dir.dir());
    // Twice: a failed load leaves nothing behind that would change the second answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; substr(6) then drops the six characters of "asset:".
        if (c.load.rfind("asset:", 0) == 0)
          content.Asset(c.load.substr(6));
        else
          content.SceneRoots(c.load);
        // Reached only when the load did not throw. It records the failure and lets the loop go on
        // to the remaining rows.
        ADD_FAILURE() << "no error";
      } catch (const ContentError& e) {
        // Cuts the real message to the expected length before comparing, then prints it in full if
        // the two differ.
        EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
      }
    }
  }
}

// Messages start with "assets/" and the file's name, not with the temporary directory, so the
// expected text is the same on each run. A JSON pointer to the offending value follows, where
// there is one.
TEST_F(ContentTest, BadContentNamesFilePointerAndExpectation) {
  const std::string kScene = "assets/scenes/Bad.json: ";
  // Some rows depend on their numbers or on load order. 4294967296 is 2^32, which would become 0
  // if cut to 32 bits, so it must be refused rather than narrowed. In the malformed scene the
  // stray brace is the twelfth character of the second line. For the two templates, loading a
  // reads b, whose child asks for a while a is still loading; the error is therefore reported in
  // b's file, where the circle closes.
  const std::vector<BadCase> cases = {
      {"unknown type",
       {{"scenes/Bad", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})"}},
       "Bad",
       kScene + "/objects/0/components/0/type: unknown component type \"Nope\""},
      {"unknown field",
       {{"scenes/Bad", Mover(R"({"speeed": 1})")}},
       "Bad",
       kScene + "/objects/0/components/0/fields/speeed: unknown field \"speeed\" of TestMover"},
      {"wrong field type",
       {{"scenes/Bad", Mover(R"({"speed": "fast"})")}},
       "Bad",
       kScene + "/objects/0/components/0/fields/speed: expected a number"},
      {"int beyond 32 bits",
       {{"scenes/Bad", Mover(R"({"baseCount": 4294967296})")}},
       "Bad",
       kScene + "/objects/0/components/0/fields/baseCount: expected a 32-bit integer"},
      {"dangling object reference",
       {{"scenes/Bad", Mover(R"({"target": "@Player/Nope"})")}},
       "Bad",
       kScene + "/objects/0/components/0/fields/target: no object at \"Player/Nope\""},
      {"dangling component reference",
       {{"scenes/Bad", Mover(R"({"buddy": "@Player:TestSpot"})")}},
       "Bad",
       kScene + "/objects/0/components/0/fields/buddy: no TestSpot on \"Player\""},
      {"malformed JSON",
       {{"scenes/Bad", "{\"objects\": [\n  {\"name\": }]}"}},
       "Bad",
       kScene + "parse error at line 2, column 12"},
      {"missing scene file", {}, "Missing", "assets/scenes/Missing.json: file not found"},
      {"root not an object", {{"scenes/Bad", "[1, 2]"}}, "Bad", kScene + "expected a JSON object"},
      {"unknown layer",
       {{"scenes/Bad", R"({"objects": [{"name": "A", "layer": "Nowhere"}]})"}},
       "Bad",
       kScene + "/objects/0/layer: unknown layer \"Nowhere\""},
      {"unknown object key",
       {{"scenes/Bad", R"({"objects": [{"name": "A", "posiiton": [0, 0, 0]}]})"}},
       "Bad",
       kScene + "/objects/0/posiiton: unknown key"},
      {"object without a name",
       {{"scenes/Bad", R"({"objects": [{"tag": "x"}]})"}},
       "Bad",
       kScene + "/objects/0: expected a \"name\""},
      {"missing template",
       {{"scenes/Bad", R"({"objects": [{"template": "asset:templates/none"}]})"}},
       "Bad",
       kScene + "/objects/0/template: no such file assets/templates/none.json"},
      {"template where an asset belongs",
       {{"templates/coin", kCoinTemplate}, {"scenes/Bad", Mover(R"({"level": "asset:templates/coin"})")}},
       "Bad",
       kScene + "/objects/0/components/0/fields/level: asset:templates/coin is a template, not a data asset"},
      {"templates that refer to each other",
       {{"templates/a", R"({"template": {"name": "A", "components": [{"type": "TestMover",
           "fields": {"spawn": "asset:templates/b"}}]}})"},
        {"templates/b", R"({"template": {"name": "B", "children": [{"template": "asset:templates/a"}]}})"}},
       "asset:templates/a",
       "assets/templates/b.json: /template/children/0/template: asset:templates/a refers back to itself"},
      {"override of a missing child",
       {{"templates/coin", kCoinTemplate},
        {"scenes/Bad",
         R"({"objects": [{"template": "asset:templates/coin", "overrides": {"Nope:TestSpot": {}}}]})"}},
       "Bad",
       kScene + "/objects/0/overrides/Nope:TestSpot: no object \"Nope\" under \"Coin\""},
      {"bad list element in an asset",
       {{"levels/level03", R"({"type": "TestLevelData", "fields": {"avoidIndices": [1, 2, "x"]}})"}},
       "asset:levels/level03",
       "assets/levels/level03.json: /fields/avoidIndices/2: expected an integer"},
      {"component type as asset type",
       {{"levels/level03", R"({"type": "TestSpot"})"}},
       "asset:levels/level03",
       "assets/levels/level03.json: /type: \"TestSpot\" is a component type, not a data asset type"},
      {"path outside the assets", {}, "asset:../secret", "assets/../secret.json: bad asset name"},
  };
  ExpectEachFails(cases);
}

std::string Repeat(const std::string& piece, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

// Objects nested `depth` deep through "children", the innermost one given by `inner`.
std::string Nested(size_t depth, const std::string& inner) {
  // depth must be at least 1, because depth - 1 is unsigned and would wrap at 0. Depth 1 gives
  // `inner` alone; depth 3 puts it inside two parents.
  return Repeat(R"({"name": "N", "children": [)", depth - 1) + inner + Repeat("]}", depth - 1);
}

// Both arguments are pasted in as raw JSON, so a string target must bring its own quotes while
// null goes in bare.
std::string Binding(const std::string& target, const std::string& arg) {
  return Mover(R"({"onHit": [{"target": )" + target + R"(, "method": "Hop", "arg": )" + arg + "}]}");
}

// Covers values and sizes that have to be refused before they are used. The argument -2147483648
// has no positive counterpart in 32 bits, so a range check made on its absolute value would go
// wrong. When a scene pulls in an asset holding a bad number, the message names the asset's file,
// not the scene's. The text with a NUL byte is built with an explicit length, because a string
// made from a plain literal would end at that byte.
TEST_F(ContentTest, HostileContentIsRefusedNamingTheLimitFileAndPointer) {
  const std::string kScene = "assets/scenes/Bad.json: ";
  const std::string kMover = kScene + "/objects/0/components/0/fields/";
  // t0 to t16, each with a child that refers to the next. Starting at t0, file 16 is t15, so its
  // reference to t16 would open a seventeenth and is the one refused. The chain stops there, and
  // the t17 named by t16 is never needed.
  std::vector<std::pair<std::string, std::string>> chain;
  for (int i = 0; i < 17; ++i)
    chain.push_back({"templates/t" + std::to_string(i), R"({"template": {"name": "T", "children": [
      {"template": "asset:templates/t)" + std::to_string(i + 1) +
                                                            R"("}]}})"});
  // The sizes sit just past each limit. Object 0 is at JSON level 3 and each child adds two, so 31
  // children down is level 3 + 62 = 65, over 64. A coin counts as two objects, so 2048 copies make
  // exactly 4096 and the copy at index 2048 is too many. 64 repeated components plus one make 65.
  // In the template case the reference stands at depth 14 and brings 20 levels, so the deepest
  // object would be at 13 + 20 = 33, over 32.
  const std::vector<BadCase> cases = {
      {"binding without a target",
       {{"scenes/Bad", Binding("null", "1")}},
       "Bad",
       kMover + "onHit/0/target: a binding needs a target \"@Path:Type\""},
      {"bound count out of its range",
       {{"scenes/Bad", Binding("\"@Player:TestMover\"", "4")}},
       "Bad",
       kMover + "onHit/0/arg: expected an integer from -3 to 3"},
      {"bound count at the int limit",
       {{"scenes/Bad", Binding("\"@Player:TestMover\"", "-2147483648")}},
       "Bad",
       kMover + "onHit/0/arg: expected an integer from -3 to 3"},
      {"duplicate key",
       {{"scenes/Bad", R"({"objects": [{"name": "A", "tag": "x", "name": "B"}]})"}},
       "Bad",
       kScene + "/objects/0/name: duplicate key"},
      {"text after a NUL byte",
       {{"scenes/Bad", std::string("{\"objects\": []}\n \0{\"objects\": 1}", 31)}},
       "Bad",
       kScene + "NUL byte at line 2, column 2 (content is plain text)"},
      {"number out of range in a scene",
       {{"scenes/Bad", Mover(R"({"speed": 1e999})")}},
       "Bad",
       kMover + "speed: number \"1e999\" is out of range"},
      {"number out of range in a referenced asset",
       {{"levels/level03", R"({"type": "TestLevelData", "fields": {"avoidIndices": [1, -1e400]}})"},
        {"scenes/Bad", Mover(R"({"level": "asset:levels/level03"})")}},
       "Bad",
       "assets/levels/level03.json: /fields/avoidIndices/1: number \"-1e400\" is out of range"},
      {"scene where an asset belongs",
       {{"scenes/Main", R"({"objects": []})"}, {"scenes/Bad", Mover(R"({"level": "asset:scenes/Main"})")}},
       "Bad",
       kMover + "level: asset:scenes/Main is neither a template nor a data asset"},
      {"JSON nested 20,000 deep",
       {{"scenes/Bad", R"({"objects": [)" + Nested(10000, R"({"name": "Leaf"})") + "]}"}},
       "Bad",
       kScene + "/objects/0" + Repeat("/children/0", 31) + ": nested deeper than the limit of 64 levels"},
      {"long string",
       {{"scenes/Bad", R"({"objects": [{"name": ")" + std::string(4097, 'x') + R"("}]})"}},
       "Bad",
       kScene + "/objects/0/name: string longer than the limit of 4096 bytes"},
      {"too many objects, counting template copies",
       {{"templates/coin", kCoinTemplate},
        {"scenes/Bad", R"({"objects": [)" + Repeat(R"({"template": "asset:templates/coin"}, )", 2048) +
                           R"({"template": "asset:templates/coin"}]})"}},
       "Bad",
       kScene + "/objects/2048: more than the limit of 4096 objects in one file (template copies included)"},
      {"too many components",
       {{"scenes/Bad", R"({"objects": [{"name": "A", "components": [)" +
                           Repeat(R"({"type": "TestSpot"}, )", 64) + R"({"type": "TestSpot"}]}]})"}},
       "Bad",
       kScene + "/objects/0/components: more than the limit of 64 components on one object"},
      {"objects nested too deep through a template",
       {{"templates/deep", R"({"template": )" + Nested(20, R"({"name": "Leaf"})") + "}"},
        {"scenes/Bad", R"({"objects": [)" + Nested(14, R"({"template": "asset:templates/deep"})") + "]}"}},
       "Bad",
       kScene + "/objects/0" + Repeat("/children/0", 13) + ": objects nested deeper than the limit of 32"},
      {"file too large",
       {{"scenes/Bad", std::string(4 << 20, ' ') + R"({"objects": []})"}},
       "Bad",
       kScene + "file larger than the limit of 4194304 bytes"},
      {"assets nested too deep", chain, "asset:templates/t0",
       "assets/templates/t15.json: /template/children/0/template: asset references nested deeper than the "
       "limit of 16 files"},
  };
  ExpectEachFails(cases);
}

TEST_F(ContentTest, QuotedInputIsClippedAndEscapedInMessages) {
  const std::string longType(3000, 'T');
  const std::vector<BadCase> cases = {
      {"long type name",
       {{"scenes/Bad", R"({"objects": [{"name": "A", "components": [{"type": ")" + longType + R"("}]}]})"}},
       "Bad",
       "assets/scenes/Bad.json: /objects/0/components/0/type: unknown component type \"" +
           std::string(40, 'T') + "...\""},
      {"control characters in a key",
       {{"scenes/Bad", R"({"objects": [{"name": "A", "bad\nkey\u0001": 1}]})"}},
       "Bad",
       "assets/scenes/Bad.json: /objects/0/bad\\nkey\\x01: unknown key"},
      {"long unterminated string",
       {{"scenes/Bad", R"({"objects": [{"name": ")" + std::string(1 << 20, 'n')}},
       "Bad",
       "assets/scenes/Bad.json: parse error at line 1, column 1048600: syntax error while parsing value - "
       "invalid string: missing closing quote; last read: "
       "\"\\\"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...\""},
  };
  ExpectEachFails(cases);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Needs no registered component types, since the layer file is read by the Content constructor
// itself.
TEST(LayerTableTest, NamesLayersAndSetsPairsApartOrNamesTheBadField) {
  {
    TempAssets dir;
    // The file gives number 12 the name Coins and uses that name at once in "ignore", so names
    // must be taken in before pairs. Player is known without being listed.
    dir.Write("layers", R"({"names": {"12": "Coins"}, "ignore": [["Coins", "Player"]]})");
    Content content(dir.dir());
    EXPECT_EQ(Layers::NameToLayer("Coins"), 12);
    EXPECT_FALSE(Layers::Collides(12, Layers::NameToLayer("Player")));
    // Only the listed pair is set apart; Coins still collides with other layers such as Block.
    EXPECT_TRUE(Layers::Collides(12, Layers::NameToLayer("Block")));
    // The table is static and outlives the Content, so without this the name and the ignored pair
    // would carry over into later tests.
    Layers::Reset();
  }
  // Each file breaks one rule: a number above 31, an unknown name in a pair, or an unknown
  // top-level key. For a bad pair the pointer stops at the pair and does not say which of its two
  // names is wrong.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"names": {"40": "Far"}})", "assets/layers.json: /names/40: expected a layer number from 0 to 31"},
      {R"({"ignore": [["Nope", "Player"]]})", "assets/layers.json: /ignore/0: unknown layer name"},
      {R"({"colours": {}})", "assets/layers.json: /colours: unknown key"},
  };
  for (const auto& [text, message] : bad) {
    SCOPED_TRACE(text);
    TempAssets dir;
    dir.Write("layers", text);
    try {
      // Construction alone must throw; no scene or asset is requested.
      Content content(dir.dir());
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      // rfind from position 0 returns 0 only if the text begins with the message, so detail may
      // follow it.
      EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
    // Runs after a refused file too, so nothing set before the throw can reach the next row.
    Layers::Reset();
  }
}

}  // namespace
}  // namespace platform
