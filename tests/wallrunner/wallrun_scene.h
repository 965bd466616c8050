#pragma once
// A small course built in code for the wall-runner tests: floors and walls numbered by Surface, a game
// object with its rank counter, and runners with their body, capsule and animation.

#include <string>

#include "flow/game_controller.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigid_body.h"
#include "support/scene_fixture.h"
#include "wallrunner/npc_controller.h"
#include "wallrunner/rank_controller.h"
#include "wallrunner/surface.h"

namespace game {

/// The tests' window on the runner's private state.
struct NPCControllerProbe {
  static bool& grounded(NPCController& c) { return c.isGrounded; }
  static bool& locked(NPCController& c) { return c.jumpLock; }
  static bool& jumping(NPCController& c) { return c.jumping; }
  static float& deltaGround(NPCController& c) { return c.deltaGround; }
  static float halfHeight(NPCController& c) { return c.halfHeight; }
  static platform::Vec3 myNormal(NPCController& c) { return c.myNormal; }
  static platform::Vec3& surfaceNormal(NPCController& c) { return c.surfaceNormal; }
  static bool pendingHop(NPCController& c) { return c.jump; }
  static float randomTimer(NPCController& c) { return c.randomJumpTimer; }
  static int32_t& surfaceIndex(NPCController& c) { return c.currSurfaceIndex; }
  static NPC_STATE& state(NPCController& c) { return c.state; }
  static float flightTime(NPCController& c) { return c.flights_[c.liveFlight_ < 0 ? 0 : c.liveFlight_].time; }
  static void Jump(NPCController& c) { c.Jump(); }
  static void Lock(NPCController& c, float seconds) { c.StartRoutine(c.JumpLock(seconds)); }
  static void JumpToWall(NPCController& c, platform::Vec3 p, platform::Vec3 n) { c.JumpToWall(p, n); }
};

}  // namespace game

namespace wallrun_test {

using game::NPC_STATE;
using game::NPCController;
using Probe = game::NPCControllerProbe;
using platform::Vec3;

// The course sits off the origin so that a runner reading world axes for its own would show.
constexpr float kX = 3;
constexpr float kZ = 5;

class WallRunFixture : public testing_support::SceneFixture {
 protected:
  WallRunFixture() {
    game_ = &Make("Game").Add<game::GameController>();
    ranks_ = &game_->object().Add<game::RankController>();
  }

  /// A box on the layer "Surface", tagged tag, numbered index, centred at centre.
  platform::SceneObject& MakeBox(const std::string& name, Vec3 centre, Vec3 size, int index,
                                 const std::string& tag = "Surface", const std::string& layer = "Surface") {
    platform::SceneObject& o = Make(name);
    o.set_tag(tag);
    o.set_layer(platform::Layers::NameToLayer(layer));
    o.SetPosition(centre);
    o.Add<platform::BoxCollider>().size = size;
    o.Add<game::Surface>().index = index;
    return o;
  }

  /// A floor with its top at height 0, from z = kZ to kZ + length.
  platform::SceneObject& MakeFloor(int index = 0, float length = 30) {
    return MakeBox("Floor" + std::to_string(index), {kX, -0.5f, kZ + length / 2}, {4, 1, length}, index);
  }

  /// A wall across the way whose face looks towards -Z at z = kZ + at.
  platform::SceneObject& MakeWallAhead(float at, int index) {
    return MakeBox("Wall" + std::to_string(index), {kX, 4, kZ + at + 0.5f}, {4, 12, 1}, index);
  }

  /// A runner of height 2 (half height 1) with its centre at p.
  NPCController& MakeRunner(Vec3 p, const std::string& name = "Runner") {
    platform::SceneObject& o = Make(name);
    o.set_layer(platform::Layers::NameToLayer("Player"));
    o.SetPosition(p);
    o.Add<platform::CapsuleCollider>();
    auto& body = o.Add<platform::RigidBody>();
    body.useGravity = false;
    body.friction = 0;  // the run speed is set every step; friction would eat it
    body.constraints = platform::RigidBody::kFreezeRotation;
    NPCController& runner = o.Add<NPCController>();
    runner.animator = &o.Add<platform::Animator>();
    return runner;
  }

  /// The first press starts the level, and with it every runner.
  void StartLevel() {
    RunFrames(1);  // the runners join onStart before their first frame
    Press({10, 10});
    RunFrames(1);
    Release({10, 10});
  }

  static int Count(NPCController& r, platform::AnimatorCall kind, const char* name) {
    return r.animator->calls().Count(static_cast<int32_t>(kind), name);
  }
  static platform::RigidBody& Body(NPCController& r) { return *r.object().Get<platform::RigidBody>(); }
  static Vec3 Up(NPCController& r) { return r.object().rotation() * Vec3::Up(); }

  game::GameController* game_ = nullptr;
  game::RankController* ranks_ = nullptr;
};

}  // namespace wallrun_test
