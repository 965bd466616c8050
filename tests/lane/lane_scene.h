#pragma once
// Small lanes and racers built in code for the lane tests, and a trace recorder.

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "camera/camera_controller.h"
#include "effects/effect_controller.h"
#include "flow/game_controller.h"
#include "lane/ai_player_controller.h"
#include "lane/block.h"
#include "lane/block_manager.h"
#include "lane/player_controller.h"
#include "platform/anim/animator.h"
#include "platform/camrig/virtual_camera.h"
#include "platform/core/trace.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/object_template.h"
#include "support/scene_fixture.h"
#include "support/trace_log.h"

namespace lane_test {

/// Reaches the racer's protected members, as the scene and the subclasses do.
struct RacerAccess : game::PlayerController {
  static platform::Ref<platform::SkinnedMeshRenderer>& Mesh(game::PlayerController& p) {
    return p.*(&RacerAccess::skinnedMesh);
  }
  static int Fix(game::PlayerController& p, int n) { return (p.*(&RacerAccess::FixInput))(n); }
  static game::Block* Below(game::PlayerController& p) { return (p.*(&RacerAccess::GetBlockBelow))(); }
};

using testing_support::TraceLog;

constexpr float kSpacing = 2.0f;
constexpr float kLanding = 0.6f;  // a jump of 0.55 s and a few frames

class LaneFixture : public testing_support::SceneFixture {
 protected:
  /// A lane root at x with one block per kind, 2 units apart along +Z.
  game::BlockManager& MakeLane(const std::vector<game::BlockType>& kinds, float x = 0,
                               std::string name = "Blocks") {
    platform::SceneObject& root = Make(std::move(name));
    root.SetPosition({x, 0, 0});
    for (size_t i = 0; i < kinds.size(); ++i) {
      platform::SceneObject& o = Make("Block" + std::to_string(i), &root);
      o.set_layer(platform::Layers::NameToLayer("Block"));
      o.SetPosition({x, 0, kSpacing * static_cast<float>(i)});
      o.Add<platform::MeshRenderer>();
      o.Add<platform::BoxCollider>().size = {1, 0.5f, 1};
      game::Block& b = o.Add<game::Block>();
      b.blockType = kinds[i];
      b.cubeFracturedPrefab = &FragmentsTemplate();
    }
    game::BlockManager& manager = root.Add<game::BlockManager>();
    manager.Init();
    return manager;
  }

  /// A racer standing on block `at` of the lane.
  template <typename Racer = game::PlayerController>
  Racer& MakeRacer(game::BlockManager& lane, int at, std::string name = "Player") {
    platform::SceneObject& o = Make(std::move(name));
    o.set_tag("Player");
    o.set_layer(platform::Layers::NameToLayer("Player"));
    o.SetPosition(lane.GetBlockPosition(at) + platform::Vec3{0, 0.5f, 0});
    auto& capsule = o.Add<platform::CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.set_height(1);
    capsule.center = {0, 0.5f, 0};
    o.Add<platform::RigidBody>().isKinematic = true;
    o.Add<platform::Animator>();
    auto& mesh = o.Add<platform::SkinnedMeshRenderer>();
    Racer& racer = o.Add<Racer>();
    RacerAccess::Mesh(racer) = &mesh;
    racer.blockManager = &lane;
    racer.currBlock = lane.GetBlock(at);
    return racer;
  }

  /// The game object: GameController with its cameras (one virtual camera) and effects.
  game::GameController& MakeGame() {
    platform::SceneObject& o = Make("Game");
    game::GameController& game = o.Add<game::GameController>();
    camera = &Make("Cam").Add<platform::VirtualCamera>();
    o.Add<game::CameraController>().cams = {camera};
    if (!burst_)
      burst_ = std::make_unique<platform::ObjectTemplate>(
          "test/burst", std::make_unique<platform::SceneObject>("DeathBurst"));
    o.Add<game::EffectController>().deathParticles = burst_.get();
    return game;
  }

  /// Runs frames until the racer's jump has landed (and at most a few seconds).
  void RunUntilIdle(game::PlayerController& racer) {
    for (int i = 0; i < 600 && racer.playerState == game::PLAYER_STATE::JUMPING; ++i) RunFrames(1);
  }

  static int IndexOf(const game::PlayerController& racer) {
    return racer.currBlock ? racer.currBlock->index : -1;
  }

  static std::vector<game::BlockType> Lane(size_t n, game::BlockType kind = game::BlockType::Empty) {
    return std::vector<game::BlockType>(n, kind);
  }

 private:
  /// The broken look: a root with two fragment cubes.
  const platform::ObjectTemplate& FragmentsTemplate() {
    if (!fragments_) {
      auto root = std::make_unique<platform::SceneObject>("Fragments");
      for (int i = 0; i < 2; ++i) {
        platform::SceneObject& f = root->AddChild("Fragment" + std::to_string(i));
        f.SetLocalPosition({0, 0.1f * static_cast<float>(i), 0});
        f.Add<platform::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
      }
      fragments_ = std::make_unique<platform::ObjectTemplate>("test/fragments", std::move(root));
    }
    return *fragments_;
  }
  std::unique_ptr<platform::ObjectTemplate> fragments_;
  std::unique_ptr<platform::ObjectTemplate> burst_;

 protected:
  platform::VirtualCamera* camera = nullptr;
};

}  // namespace lane_test
