/*
 * Checks how a singleton component is looked up: instance() searches the scene for an active one,
 * records what it finds and returns that from then on. A search that finds none, or more than one,
 * leaves a warning that the tests count. The record must give way once its object is destroyed or
 * OnQuit has run.
 */
#include "common/singleton_behaviour.h"

#include <gtest/gtest.h>

#include "flow/level_generator.h"
#include "support/scene_fixture.h"

namespace {

// Not registered: its warnings fall back to the declared name.
struct Lonely : Orvela::SingletonBehaviour<Lonely> {
  static constexpr const char* kTypeName = "Lonely";
};

class SingletonTest : public testing_support::SceneFixture {
 protected:
  // Compares whole texts, so a warning with the wrong type name is not counted.
  int CountWarnings(const std::string& text) {
    int n = 0;
    for (const std::string& w : warnings())
      if (w == text) ++n;
    return n;
  }
};

TEST_F(SingletonTest, TwoInstancesWarnOnceAndTheFirstWins) {
  Lonely& first = Make("A").Add<Lonely>();
  Make("B").Add<Lonely>();
  EXPECT_EQ(Lonely::instance(), &first);
  EXPECT_EQ(Lonely::instance(), &first);
  // The second lookup uses the recorded instance and does not search, so it adds no warning.
  EXPECT_EQ(CountWarnings("There are more than one Lonely in the scene."), 1);
}

TEST_F(SingletonTest, NoInstanceWarnsAtEveryLookupWithTheRegisteredName) {
  EXPECT_EQ(game::LevelGenerator::instance(), nullptr);
  EXPECT_EQ(game::LevelGenerator::instance(), nullptr);
  // Finding nothing is not recorded, so both lookups search and both warn.
  EXPECT_EQ(CountWarnings("There is no LevelGenerator in the scene."), 2);
  // Found once it appears, without a stale none in the way.
  game::LevelGenerator& added = Make("Generator").Add<game::LevelGenerator>();
  EXPECT_EQ(game::LevelGenerator::instance(), &added);
}

TEST_F(SingletonTest, AfterAReloadTheNewSceneObjectIsFound) {
  Lonely& old = Make("Old").Add<Lonely>();
  EXPECT_EQ(Lonely::instance(), &old);
  // Destroys the recorded object, so the next lookup must notice that and search again.
  scene().Clear();
  Lonely& fresh = Make("New").Add<Lonely>();
  EXPECT_EQ(Lonely::instance(), &fresh);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(SingletonTest, InactiveObjectsAreNotCandidates) {
  platform::SceneObject& o = Make("Hidden");
  o.Add<Lonely>();
  o.SetActive(false);
  EXPECT_EQ(Lonely::instance(), nullptr);
  EXPECT_EQ(CountWarnings("There is no Lonely in the scene."), 1);
}

TEST_F(SingletonTest, QuitClearsTheRecordedInstance) {
  Lonely& one = Make("A").Add<Lonely>();
  EXPECT_EQ(Lonely::instance(), &one);
  one.OnQuit();
  one.object().SetActive(false);  // still alive: only a cleared record makes the lookup search again
  Lonely& other = Make("B").Add<Lonely>();
  EXPECT_EQ(Lonely::instance(), &other);
}

}  // namespace
