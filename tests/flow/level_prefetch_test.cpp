// Only the chosen level's template is read with Main; the level that may come next is read when the
// level before it is decided, and built in a frame of its own, so that the load that starts it only
// copies it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/register_all.h"
#include "flow/game_controller.h"
#include "flow/game_state.h"
#include "flow/level_data.h"
#include "platform/content/content.h"
#include "platform/scene/host.h"
#include "platform/store/settings_store.h"
#include "support/scene_fixture.h"

namespace flow_test {
namespace {

class LevelPrefetchTest : public testing_support::SceneFixture {
 protected:
  LevelPrefetchTest() {
    app::RegisterAllTypes();
    SetSceneSource(&content_);
  }
  game::GameController& LoadMain(int32_t level, int32_t failed = -1) {
    host().store().SetInt("level", level);
    host().store().SetInt("failedLevel", failed);
    scene().LoadNow("Main");
    return *scene().FindFirst<game::GameController>();
  }
  // The indices of the list whose templates are built.
  static std::vector<int> Built(const game::GameController& gc) {
    std::vector<int> out;
    for (size_t i = 0; i < gc.levelData.size(); ++i)
      if (gc.levelData[i]->levelPrefab.resolved()) out.push_back(static_cast<int>(i));
    return out;
  }
  // Frames until the prefetched templates are built; the worker's parse takes milliseconds.
  void RunUntilBuilt(const game::GameController& gc, size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Built(gc).size() < count && std::chrono::steady_clock::now() < end) {
      RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  platform::Content content_{HOPRACE_SOURCE_ASSETS};
};

TEST_F(LevelPrefetchTest, MainReadsTheChosenLevelOnlyAndADecidedLevelReadsTheOneThatFollows) {
  struct Case {
    const char* what;
    int32_t level, failed;
    bool win;
    std::vector<int> built;  // after the end and the frames that follow it
  };
  const std::vector<Case> cases = {
      {"a win reads the next level", 3, -1, true, {3, 4}},
      {"a retry was built already", 6, -1, false, {6}},
      {"a won retry goes on from the counter", 9, 2, true, {2, 10}},
      {"past the list any level may be drawn", 14, -1, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Content fresh(HOPRACE_SOURCE_ASSETS);  // nothing parsed from an earlier case
    SetSceneSource(&fresh);
    game::GameController& gc = LoadMain(c.level, c.failed);
    ASSERT_GE(gc.levelData.size(), 15u);
    EXPECT_EQ(Built(gc), std::vector<int>{gc.normLevelIndex});
    RunFrames(2);
    gc.gameState = game::GAME_STATE::LEVEL_PLAYING;
    c.win ? gc.OnLevelEnd() : gc.OnLevelFailed();
    RunUntilBuilt(gc, c.built.size());
    RunFrames(30);
    EXPECT_EQ(Built(gc), c.built);
    // The next load builds nothing more.
    scene().LoadNow("Main");
    game::GameController& next = *scene().FindFirst<game::GameController>();
    EXPECT_EQ(Built(next), c.built);
  }
}

}  // namespace
}  // namespace flow_test
