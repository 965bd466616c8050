#pragma once
// The race scene of the flow tests with what the rewards need around it: a main camera with a coin
// plane in front of it, a gold icon on a canvas, the player's racer and the pointer hub.

#include "flow/flow_scene.h"
#include "input/input_controller.h"
#include "lane/player_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/layers.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace rewards_test {

class RewardsFixture : public flow_test::FlowFixture {
 protected:
  static constexpr platform::Vec3 kCameraAt = {-1, 5, -6};

  void Configure(game::GameController& gc) override {
    platform::SceneObject& canvas = *gc.goldIcon->parent();
    canvas.Add<platform::Canvas>();
    canvas.Add<platform::UiRect>();
    auto& icon = gc.goldIcon->Add<platform::UiRect>();
    icon.anchorMin = icon.anchorMax = {1, 1};
    icon.anchoredPosition = {-100, -60};
    icon.size = {64, 64};
    camera_ = &Make("Main Camera");
    camera_->set_tag("MainCamera");
    camera_->Add<platform::Camera>();
    camera_->SetPosition(kCameraAt);
    camera_->SetRotation(platform::Quat::Euler({25, 0, 0}));
    if (withCoinPlane_) {
      coinPlane_ = &Make("CoinPlane", camera_);
      coinPlane_->set_layer(platform::Layers::NameToLayer("UI"));
      coinPlane_->SetLocalPosition({0, 0, 1.5f});
      coinPlane_->Add<platform::BoxCollider>().size = {6, 6, 0.02f};
    }
    Make("Input").Add<game::InputController>();
    platform::SceneObject& player = Make("Player");
    player.Add<platform::BoxCollider>();
    gc.playerController = &player.Add<game::PlayerController>();
  }

  bool withCoinPlane_ = true;
  platform::SceneObject* camera_ = nullptr;
  platform::SceneObject* coinPlane_ = nullptr;
};

}  // namespace rewards_test
