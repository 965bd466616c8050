#pragma once
// A race scene built in code: level assets with tiny templates, a GameController with the HUD labels it
// fills, a LevelGenerator with a rival, and a trace recorder.

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/game_controller.h"
#include "flow/level_data.h"
#include "flow/level_generator.h"
#include "hud/level_cleared_panel.h"
#include "hud/level_failed_panel.h"
#include "lane/ai_player_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "platform/core/trace.h"
#include "platform/scene/object_template.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text_label.h"
#include "support/scene_fixture.h"
#include "support/trace_log.h"

namespace flow_test {

using testing_support::TraceLog;

class FlowFixture : public testing_support::SceneFixture {
 protected:
  /// count level assets, each with a template whose "Blocks" holds blocks blocks 2 units apart.
  void MakeLevels(int count, int blocks = 3) {
    for (int i = 0; i < count; ++i) {
      // Off the origin and turned, so that world and local placements differ everywhere.
      auto root = std::make_unique<platform::SceneObject>("Level" + std::to_string(i));
      root->SetLocalPosition({3, 1, 5});
      root->SetLocalRotation(platform::Quat::AngleAxis(30, {0, 1, 0}));
      platform::SceneObject& lane = root->AddChild("Blocks");
      lane.SetLocalPosition({0.5f, 0, 1});
      for (int b = 0; b < blocks; ++b) {
        platform::SceneObject& block = lane.AddChild("Block" + std::to_string(b));
        block.SetLocalPosition({0, 0, 2.0f * static_cast<float>(b)});
        block.SetLocalRotation(platform::Quat::AngleAxis(15.0f * static_cast<float>(b), {0, 1, 0}));
        block.Add<game::Block>().blockType = b % 2 ? game::BlockType::Plus_1 : game::BlockType::Empty;
      }
      lane.Add<game::BlockManager>();
      templates_.push_back(
          std::make_unique<platform::ObjectTemplate>("test/level" + std::to_string(i), std::move(root)));
      auto asset = std::make_unique<game::LevelData>();
      asset->levelPrefab = templates_.back().get();
      asset->minMoveDelay = 0.5f + static_cast<float>(i);
      asset->avoidIndices->push_back(i);
      levels_.push_back(std::move(asset));
    }
  }

  /// Loads the scene afresh: a LevelGenerator with an inactive rival, then a GameController created
  /// with the level list, the labels and editorLevel.
  game::GameController& LoadScene(int32_t editorLevel = -1) {
    scene().Clear();
    platform::SceneObject& rival = Make("Rival");
    rival.SetActive(false);
    platform::SceneObject& generator = Make("LevelGenerator");
    generator.Add<game::LevelGenerator>().aiBoy = &rival.Add<game::AIPlayerController>();

    platform::SceneObject& hud = Make("Canvas");
    levelLabel_ = &Make("LevelText", &hud).Add<platform::TextLabel>();
    platform::SceneObject& goldIcon = Make("GoldIcon", &hud);
    coinLabel_ = &Make("CoinText", &goldIcon).Add<platform::TextLabel>();

    platform::SceneObject& o = Make("GameController");
    o.SetActive(false);
    game::GameController& gc = o.Add<game::GameController>();
    for (auto& l : levels_) gc.levelData.push_back(l.get());
    gc.levelText = levelLabel_;
    gc.goldIcon = &goldIcon;
    gc.editorLevel = editorLevel;
    Configure(gc);
    o.SetActive(true);
    return gc;
  }

  /// Loads the scene and presses once, so that the race runs.
  game::GameController& Playing() {
    game::GameController& gc = LoadScene();
    Press({1, 1});
    RunFrames(1);
    Release({1, 1});
    RunFrames(1);
    return gc;
  }
  /// Inactive cleared and failed panels, set on the controller.
  void AddPanels(game::GameController& gc) {
    platform::SceneObject& cleared = Make("LevelClearedPanel");
    cleared.Add<game::LevelClearedPanel>();
    cleared.SetActive(false);
    platform::SceneObject& failed = Make("LevelFailedPanel");
    failed.Add<game::LevelFailedPanel>();
    failed.SetActive(false);
    gc.levelClearedPanel = &cleared;
    gc.levelFailedPanel = &failed;
  }
  /// Extra set-up of the controller before its creation runs.
  virtual void Configure(game::GameController&) {}

  platform::SettingsStore& store() { return host().store(); }

  std::vector<std::unique_ptr<platform::ObjectTemplate>> templates_;
  std::vector<std::unique_ptr<game::LevelData>> levels_;
  platform::Ref<platform::TextLabel> levelLabel_;
  platform::Ref<platform::TextLabel> coinLabel_;
};

}  // namespace flow_test
