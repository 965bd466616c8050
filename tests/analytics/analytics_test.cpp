/*
 * Tests level number formatting, the analytics bridge at the scene root and below another object,
 * and the app controller's single instance. The bridge tests add the component to a fixture scene
 * and read its events back from the client's queue file. The app controller test swaps in a scene
 * source that records each load by name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/app_controller.h"
#include "analytics/orvela_analytics.h"
#include "platform/services/analytics_client.h"
#include "platform/services/application.h"
#include "platform/services/social_sdk.h"
#include "support/scene_fixture.h"

namespace {

using Orvela::Analytics::OrvelaAnalytics;

TEST(OrvelaAnalyticsFormatTest, LevelNumbersArePaddedToFiveDigits) {
  // The sign is not one of the five digits, so -3 gives "-00003", and a longer number such as
  // 123456 is not cut.
  const std::pair<int32_t, const char*> table[] = {{0, "00000"},     {7, "00007"},       {12, "00012"},
                                                   {99999, "99999"}, {123456, "123456"}, {-3, "-00003"}};
  for (auto [n, text] : table) EXPECT_EQ(OrvelaAnalytics::FormatLevel(n), text) << n;
}

class AnalyticsTest : public testing_support::SceneFixture {
 protected:
  // Rereads the whole queue file on each call, one JSON value per line. A file that cannot be
  // opened gives an empty list, while a malformed line throws and fails the test.
  std::vector<nlohmann::json> Sent() {
    std::vector<nlohmann::json> out;
    std::ifstream in(host().analytics().queueFile());
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsTest, AtTheRootItStartsBothServicesOnceAndSendsEvents) {
  OrvelaAnalytics& bridge = Make("OrvelaAnalytics").Add<OrvelaAnalytics>();
  EXPECT_EQ(OrvelaAnalytics::instance(), &bridge);
  // No frame has run yet, so both services must start while the component is being added.
  EXPECT_EQ(host().analytics().initializeCount(), 1);
  EXPECT_EQ(host().social().initializeCount(), 1);
  bridge.OnGameStart(0);
  bridge.OnGameComplete(0);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["status"], "Start");
  EXPECT_EQ(sent[1]["status"], "Complete");
  for (auto& e : sent) {
    EXPECT_EQ(e["level"], "00000");
    EXPECT_EQ(e["version"], std::string(platform::Application::Version()));
  }
}

TEST_F(AnalyticsTest, BelowAnotherObjectItReportsThePlacementAndStartsNothing) {
  platform::SceneObject& parent = Make("Services");
  platform::SceneObject& child = Make("OrvelaAnalytics", &parent);
  child.Add<OrvelaAnalytics>();
  // An assertion that stops the test, because the next line indexes the first warning.
  ASSERT_EQ(warnings().size(), 1u);
  EXPECT_EQ(warnings()[0], "error: Add OrvelaAnalytics prefab to the root level.");
  EXPECT_EQ(host().analytics().initializeCount(), 0);
  EXPECT_EQ(host().social().initializeCount(), 0);
  EXPECT_EQ(child.FindChild("AnalyticsClient"), nullptr);
  // The scene search still finds it, as the game controller's lookup would.
  EXPECT_NE(OrvelaAnalytics::instance(), nullptr);
}

/// Serves every scene as empty and counts the loads.
struct EmptyScenes : platform::SceneSource {
  // Owned strings, since the name passed in is a view that need not outlive the call.
  std::vector<std::string> loaded;
  std::span<const platform::ObjectTemplate* const> SceneRoots(std::string_view name) override {
    loaded.emplace_back(name);
    return {};
  }
};

class AppControllerTest : public testing_support::SceneFixture {
 protected:
  AppControllerTest() { SetSceneSource(&scenes_); }
  // The instance is static and outlasts the test's scene, so it is cleared for whichever test
  // comes next.
  void TearDown() override { game::AppController::instance = nullptr; }
  EmptyScenes scenes_;
};

TEST_F(AppControllerTest, ASecondCopyDestroysItselfAndTheFirstLoadsMainOnce) {
  game::AppController::instance = nullptr;
  game::AppController& first = Make("App").Add<game::AppController>();
  EXPECT_EQ(game::AppController::instance.get(), &first);
  platform::SceneObject& dup = Make("App");
  // The Ref reads as empty once its object is destroyed, which can be checked after the frames
  // run; the plain reference must not be used by then.
  platform::Ref<platform::SceneObject> dupRef = &dup;
  dup.Add<game::AppController>();
  EXPECT_EQ(game::AppController::instance.get(), &first);
  RunFrames(3);
  EXPECT_EQ(host().app().TargetFrameRate(), 60);
  // Comparing the whole list proves both that "Main" was loaded once and that the second copy
  // loaded nothing.
  EXPECT_EQ(scenes_.loaded, std::vector<std::string>{"Main"});
  EXPECT_FALSE(dupRef);
  EXPECT_EQ(game::AppController::instance.get(), &first);
  std::vector<game::AppController*> all;
  scene().FindAll(all);
  EXPECT_EQ(all.size(), 1u);
}

}  // namespace
