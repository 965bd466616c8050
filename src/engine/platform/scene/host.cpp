/*
 * Owns the services of a running game and drives them one frame at a time. RunFrame moves the
 * clock first, then calls the systems in a fixed order; physics advances in equal steps, fed by
 * time carried over between frames. Construction makes a host the current one, and destruction
 * hands that role back to the host before it.
 */
#include "platform/scene/host.h"

#include <cassert>

#include "platform/anim/animator.h"
#include "platform/audio/audio_device.h"
#include "platform/camrig/camera_rig.h"
#include "platform/core/trace.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/services/analytics_client.h"
#include "platform/services/application.h"
#include "platform/services/social_sdk.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_layout.h"

namespace platform {
namespace {
Host* g_current = nullptr;
}  // namespace

HostParts::HostParts() = default;
HostParts::HostParts(HostParts&&) noexcept = default;
HostParts& HostParts::operator=(HostParts&&) noexcept = default;
HostParts::~HostParts() = default;

Host::Host(HostParts parts)
    : parts_(std::move(parts)),
      tweens_(std::make_unique<TweenEngine>()),
      cameraRig_(std::make_unique<CameraRig>()),
      app_(std::make_unique<Application>()),
      social_(std::make_unique<SocialSdk>()),
      previous_(g_current) {
  g_current = this;
  scene_.set_source(parts_.sceneSource);
}

Host::~Host() {
  // Must come while g_current is still this host: destroying a behaviour stops its routines
  // through Host::Current().
  scene_.Clear();
  routines_.StopEverything();
  tweens_->Reset();
  // Hosts nest like a stack, so they have to be destroyed in reverse order of creation.
  g_current = previous_;
}

Host& Host::Current() {
  assert(g_current && "no host is running");
  return *g_current;
}

bool Host::Exists() { return g_current != nullptr; }

void Host::RunPhysics(float dt) {
  physicsAccumulator_ += dt;
  // Frames of 1/60 s against steps of 0.02 s: the epsilon keeps exact multiples from slipping a frame.
  while (physicsAccumulator_ + 1e-9 >= GameTime::kFixedStep) {
    // From an empty accumulator, a frame of 0.05 s runs two steps and leaves about 0.01 s for the
    // next.
    physicsAccumulator_ -= GameTime::kFixedStep;
    time_.fixedTime += GameTime::kFixedStep;
    scene_.RunPhysicsStep();
    // Fixed time and OnPhysicsStep have already advanced, so behaviours step even without a world.
    if (!parts_.physics) continue;  // a host made for a test without bodies
    parts_.physics->Step(GameTime::kFixedStep);
    parts_.physics->DeliverEvents();
  }
}

void Host::RunFrame(float dt) {
  time_.deltaTime = dt;
  time_.time += dt;
  time_.frame += 1;
  scene_.SetClock(time_.time);
  if (Trace::On()) Trace::SetClock(time_.frame, time_.time);

  UiLayout::Update(scene_, parts_.viewSize);
  uiEvents_.Update(scene_, pointer_, parts_.viewSize);
  RunPhysics(dt);
  tweens_->Update(dt);
  scene_.RunFirstFramesAndFrame();
  routines_.Update(time_.time, time_.frame);
  Animator::UpdateAll(scene_, dt);
  scene_.RunAfterFrame();
  ParticleSystem::StepAll(scene_, dt);
  cameraRig_->Update(scene_, dt);
  UiLayout::Update(scene_, parts_.viewSize);
  if (parts_.renderer) {
    parts_.renderer->Render(scene_);
    parts_.renderer->ClearInstanced();
  }
  scene_.EndOfFrame(time_.time);
  if (parts_.store) parts_.store->EndOfFrame();  // the frame's writes, as one save off this thread
}

void Host::Quit() { scene_.RunQuit(); }

void Host::RestoreClock(const GameTime& time, double physicsCarry) {
  time_ = time;
  // The carry decides how many steps the next frame runs: with 0.01 s carried, a frame of 1/60 s
  // reaches 0.02 and steps once; from zero it would not step.
  physicsAccumulator_ = physicsCarry;
  scene_.SetClock(time_.time);
  if (Trace::On()) Trace::SetClock(time_.frame, time_.time);
}

}  // namespace platform
