// The shipped Main scene sounds its events: a race heard through the headless device, which records
// every one-shot with its volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "headless/headless_audio_device.h"
#include "flow/game_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "lane/button_3d.h"
#include "lane/player_controller.h"
#include "platform/content/content.h"
#include "platform/ui/ui_rect.h"
#include "support/scene_fixture.h"

namespace game {
namespace {

struct Play {
  std::string clip;  // "land" for sounds/land.wav
  float volume;
};

class GameSoundsTest : public testing_support::SceneFixture {
 protected:
  GameSoundsTest() {
    SetSceneSource(&content_);
    StartLevel();
  }
  /// A fresh Main scene, its level started.
  void StartLevel() {
    scene().LoadNow("Main");
    RunFrames(2);
    heardTotal_ = audio().totalPlays();
    // Any press starts the level; it lands on no button.
    Press({360, 1200});
    Release({360, 1200});
    RunFrames(2);
  }
  backends::HeadlessAudioDevice& audio() {
    return static_cast<backends::HeadlessAudioDevice&>(host().audio());
  }
  PlayerController& Racer(const char* name) { return *scene().Find(name)->Get<PlayerController>(); }

  /// Runs frames, hearing every sound that they play, in order.
  void Run(float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5f); ++f) {
      RunFrames(1);
      // Counted from the last frame heard, so a press made between frames is heard too.
      const size_t played = audio().totalPlays() - heardTotal_;
      heardTotal_ = audio().totalPlays();
      ASSERT_LE(played, platform::NameLog::kRingSize) << "more sounds in a frame than the log keeps";
      for (size_t i = played; i-- > 0;) {
        const platform::NameLog::Entry* e = audio().plays().Recent(i);
        std::string clip(e->nameView());
        clip = clip.substr(clip.find('/') + 1);
        heard_.push_back({clip.substr(0, clip.find('.')), e->value});
      }
    }
  }
  /// Presses the jump button for n blocks once the player can jump again.
  void Hop(int n) {
    PlayerController& player = Racer("Player");
    for (int f = 0; f < 300 && !player.canMove && player.firstMoveMade; ++f) Run(1.0f / 60);
    Button3D& button = *scene().Find("JumpButton" + std::to_string(n))->Get<Button3D>();
    // A button still rising from the last press takes no new one: press until the racer is off.
    for (int f = 0; f < 60 && (player.canMove || !player.firstMoveMade); ++f) {
      button.Press();
      Run(1.0f / 60);
    }
  }
  void Tap(const char* widget) {
    const platform::Vec2 at = scene().Find(widget)->Get<platform::UiRect>()->ComputeScreenRect().center();
    Press(at);
    Release(at);
    Run(0.1f);
  }
  /// The clips heard, in order, whose names are in `only`; with playerOnly, without the rival's, which
  /// are the quieter plays of a clip.
  std::vector<std::string> Heard(std::initializer_list<const char*> only, bool playerOnly = false) const {
    std::vector<std::string> out;
    for (const Play& p : heard_)
      if (std::find(only.begin(), only.end(), p.clip) != only.end() &&
          (!playerOnly || p.volume > 0.8f * LoudestOf(p.clip.c_str())))
        out.push_back(p.clip);
    return out;
  }
  int Count(const char* clip) const {
    return static_cast<int>(
        std::count_if(heard_.begin(), heard_.end(), [&](const Play& p) { return p.clip == clip; }));
  }
  float LoudestOf(const char* clip) const {
    float v = -1;
    for (const Play& p : heard_)
      if (p.clip == clip) v = std::max(v, p.volume);
    return v;
  }

  platform::Content content_{HOPRACE_SOURCE_ASSETS};
  std::vector<Play> heard_;
  size_t heardTotal_ = 0;
};

// The first lane: pushes (+2) on blocks 8 and 13, the finish on 15. 3, 3, 2 lands on the first push,
// which carries the racer to 10; 3 lands on the second, which carries it through the finish to 15.
TEST_F(GameSoundsTest, AWonRaceSoundsItsLandingsPushesAndTheWinThenThePanelAndItsCoins) {
  for (int n : {3, 3, 2, 3}) Hop(n);
  Run(2.0f);
  ASSERT_EQ(GameController::instance()->gameState, GAME_STATE::LEVEL_COMPLETE_PANEL);
  EXPECT_EQ(Heard({"land", "push", "win", "panel"}, true),
            (std::vector<std::string>{"land", "land", "land", "push", "land", "land", "push", "win", "land",
                                      "panel"}))
      << "the finish is claimed in the air, before the last landing";
  EXPECT_GE(Count("jump"), 6) << "four presses and two pushes";
  EXPECT_EQ(Count("button"), 4);
  EXPECT_EQ(Count("fail"), 0);

  Tap("NextButton");
  Run(2.0f);
  EXPECT_EQ(Count("button"), 5) << "the panel's button clicks as the jump buttons do";
  EXPECT_EQ(Count("coin_spread"), 1);
  EXPECT_EQ(Count("coin_collect"), 10) << "one per coin that lands";
}

TEST_F(GameSoundsTest, ALevelLostToTheRivalSoundsTheFailThenThePanelAndItsText) {
  Hop(1);  // releases the rival, which then runs its lane alone
  PlayerController& rival = Racer("Rival");
  for (int s = 0; s < 40 && rival.playerState != PLAYER_STATE::FINISHED; ++s) Run(1);
  ASSERT_EQ(rival.playerState, PLAYER_STATE::FINISHED);
  EXPECT_EQ(Count("win"), 0) << "the rival's arrival is no win";
  for (int n : {3, 3, 3, 3, 3}) Hop(n);
  Run(2.0f);
  ASSERT_EQ(GameController::instance()->gameState, GAME_STATE::LEVEL_FAILED_PANEL);
  EXPECT_EQ(Heard({"fail", "panel", "motivation", "win"}),
            (std::vector<std::string>{"fail", "panel", "motivation"}));
}

TEST_F(GameSoundsTest, TheRivalIsHeardUnderThePlayer) {
  Hop(1);
  PlayerController& rival = Racer("Rival");
  for (int s = 0; s < 10 && rival.currBlock && rival.currBlock->index == 0; ++s) Run(1);
  Run(1);
  const float playerLand = LoudestOf("land");
  ASSERT_GT(playerLand, 0);
  float rivalLand = 2;
  for (const Play& p : heard_)
    if (p.clip == "land") rivalLand = std::min(rivalLand, p.volume);
  EXPECT_LT(rivalLand, playerLand * 0.6f);
  EXPECT_GT(rivalLand, 0) << "quieter, not silent";
}

TEST_F(GameSoundsTest, ABrokenBlockSoundsOnlyWhenItShattersUnderTheRacer) {
  struct Case {
    bool stays;
    int shatters;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.stays ? "stays" : "jumps on");
    StartLevel();
    PlayerController& player = Racer("Player");
    // A plain block just ahead of the player turns broken.
    Block& block = *player.blockManager->GetBlock(player.currBlock->index + 1);
    block.blockType = BlockType::Broken;
    heard_.clear();
    Hop(1);
    if (!c.stays) Hop(1);
    Run(3);
    EXPECT_EQ(Count("shatter"), c.shatters);
  }
}

}  // namespace
}  // namespace game
