// SDL's finger events, and the mouse events SDL makes up from them, reach the game as one pointer: one
// press, one release and the moves, seen by the pointer hub and by the level-start gate alike.
#include "sdl_gl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/register_all.h"
#include "flow/game_controller.h"
#include "input/input_controller.h"
#include "platform/content/content.h"
#include "platform/input/pointer_state.h"
#include "support/scene_fixture.h"

namespace sdl_gl_test {
namespace {

// Puts hand-made SDL events into SDL's queue, lets SdlInput::Poll turn them into pointer state,
// and counts what the game's subscribers receive. In the fixture tests, Frame carries the events
// through one whole game frame, and the callbacks collect presses, releases, horizontal movement
// and level starts. The mapping test at the end leaves the game out and reads a PointerState
// directly. Positions are given as fractions of the view with y running down, while the results
// are view pixels with y running up.
constexpr platform::Vec2 kView = {720, 1280};
constexpr SDL_FingerID kFinger = 7;

// The touch and finger ids stay the same from call to call, so a down, a motion and an up belong
// to one finger. A failed ASSERT returns from this helper alone; the calling test goes on, marked
// as failed.
void PushFinger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = kFinger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// A mouse event at fractions of the view; motion carries its relative movement as SDL's does.
void PushMouse(Uint32 type, float x, float y, Uint32 which, float fromX = 0) {
  SDL_Event e{};
  e.type = type;
  const int px = static_cast<int>(x * kView.x), py = static_cast<int>(y * kView.y);
  // SDL_Event is a union, so the motion and button fields share storage and just the one that fits
  // the type may be filled.
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = px;
    e.motion.y = py;
    // For x 0.6 and fromX 0.5 on the 720 wide view this is 432 - 360 = 72 pixels.
    e.motion.xrel = px - static_cast<int>(fromX * kView.x);
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = px;
    e.button.y = py;
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Queues a finger event and right behind it the mouse event SDL would derive from it.
// SDL_TOUCH_MOUSEID marks the mouse event as made from a touch, which sets it apart from a real
// mouse.
void FingerAndDerivedMouse(Uint32 finger, Uint32 mouse, float x, float y) {
  PushFinger(finger, x, y);
  PushMouse(mouse, x, y, SDL_TOUCH_MOUSEID);
}

// Loads the Main scene with a pointer fed from SDL's queue. The constructor subscribes to the
// pointer hub and to the level start, and the tests compare the collected totals.
class SdlInputTest : public testing_support::SceneFixture {
 protected:
  SdlInputTest() {
    app::RegisterAllTypes();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // The result is stored because a constructor cannot use ASSERT; the tests check sdlUp_ before
    // they push anything.
    sdlUp_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    // Events left in the queue from earlier would otherwise be counted as this test's input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input_.SetMapping(kView, kView);
    SetSceneSource(&content_);
    scene().LoadNow("Main");
    // This frame runs before the subscriptions below, so nothing it causes enters the counts.
    Frame([] {});
    auto* hub = game::InputController::instance();
    hub->SubscribePointerDown(&owner_, [this](platform::Vec2 p) { downs_.push_back(p); });
    hub->SubscribePointerUp(&owner_, [this](platform::Vec2 p) { ups_.push_back(p); });
    // Summing the movement makes the result independent of how many frames a move is split over.
    hub->SubscribePointerMove(&owner_, [this](float x, float, platform::Vec3) { moveX_ += x; });
    game::GameController::instance()->onStart.Subscribe(nullptr, [this] { ++starts_; });
  }
  ~SdlInputTest() override {
    // SDL counts the initialisations of a subsystem, so a quit may only pair with an init that
    // succeeded.
    if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  /// Pushes this frame's SDL events, reads them as the window would, and runs the frame.
  void Frame(const std::function<void()>& push) {
    // The events must be queued before Poll to belong to this frame, and the host runs last so
    // that the game reads the pointer state just filled.
    push();
    host().pointer().BeginFrame();
    input_.Poll(host().pointer());
    host().RunFrame(1.0f / 60);
  }

  platform::Content content_{HOPRACE_SOURCE_ASSETS};
  backends::SdlInput input_;
  platform::Object owner_;
  bool sdlUp_ = false;
  std::vector<platform::Vec2> downs_, ups_;
  float moveX_ = 0;
  int starts_ = 0;
};

// The finger moves 0.1 of 720, which is 72 pixels, and its derived mouse motion reports the same
// 72 a frame later. Counting both would give 144, two presses and two releases. The press at y
// 0.25 is 320 pixels from the top, so it arrives as 1280 - 320 = 960.
TEST_F(SdlInputTest, AFingerIsOnePressOneReleaseAndItsMoves) {
  ASSERT_TRUE(sdlUp_) << SDL_GetError();
  // The mouse events SDL derives from a finger may come a frame after it.
  Frame([] { PushFinger(SDL_FINGERDOWN, 0.5f, 0.25f); });
  EXPECT_EQ(host().pointer().touchCount, 1);
  Frame([] {
    PushMouse(SDL_MOUSEBUTTONDOWN, 0.5f, 0.25f, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERMOTION, 0.6f, 0.25f);
  });
  Frame([] {
    PushMouse(SDL_MOUSEMOTION, 0.6f, 0.25f, SDL_TOUCH_MOUSEID, 0.5f);
    PushFinger(SDL_FINGERUP, 0.6f, 0.25f);
  });
  Frame([] { PushMouse(SDL_MOUSEBUTTONUP, 0.6f, 0.25f, SDL_TOUCH_MOUSEID); });
  Frame([] {});

  ASSERT_EQ(downs_.size(), 1u);
  EXPECT_FLOAT_EQ(downs_[0].x, 360);
  EXPECT_FLOAT_EQ(downs_[0].y, 960) << "SDL's y runs down, ours up";
  ASSERT_EQ(ups_.size(), 1u);
  EXPECT_FLOAT_EQ(ups_[0].x, 432);
  EXPECT_NEAR(moveX_, 72 * platform::kPointerAxisPerPixel, 1e-4f);
  EXPECT_EQ(starts_, 1) << "the level-start gate saw the touch";
  EXPECT_EQ(game::GameController::instance()->gameState, game::GAME_STATE::LEVEL_PLAYING);
  EXPECT_EQ(host().pointer().touchCount, 0) << "an ended touch leaves the list";
}

// All four events are waiting before a single Poll, so the press and the release have to be spread
// over two frames. The second frame pushes nothing and still has to deliver the release.
TEST_F(SdlInputTest, ATapInsideOneFrameStillShowsItsPressThenItsRelease) {
  ASSERT_TRUE(sdlUp_) << SDL_GetError();
  Frame([] {
    FingerAndDerivedMouse(SDL_FINGERDOWN, SDL_MOUSEBUTTONDOWN, 0.3f, 0.5f);
    FingerAndDerivedMouse(SDL_FINGERUP, SDL_MOUSEBUTTONUP, 0.3f, 0.5f);
  });
  EXPECT_EQ(downs_.size(), 1u);
  EXPECT_TRUE(ups_.empty()) << "the release waits a frame";
  Frame([] {});
  EXPECT_EQ(downs_.size(), 1u);
  EXPECT_EQ(ups_.size(), 1u);
  EXPECT_EQ(starts_, 1);
}

TEST_F(SdlInputTest, AMouseClickIsTheSameOneInput) {
  ASSERT_TRUE(sdlUp_) << SDL_GetError();
  // This id differs from SDL_TOUCH_MOUSEID, so the events count as a real mouse and must drive the
  // pointer with no finger behind them.
  const Uint32 mouse = 0;
  Frame([&] { PushMouse(SDL_MOUSEBUTTONDOWN, 0.5f, 0.5f, mouse); });
  Frame([&] { PushMouse(SDL_MOUSEMOTION, 0.55f, 0.5f, mouse, 0.5f); });
  Frame([&] { PushMouse(SDL_MOUSEBUTTONUP, 0.55f, 0.5f, mouse); });
  EXPECT_EQ(downs_.size(), 1u);
  EXPECT_EQ(ups_.size(), 1u);
  // From 0.5 to 0.55 of 720 is 396 - 360 = 36 pixels.
  EXPECT_NEAR(moveX_, 36 * platform::kPointerAxisPerPixel, 1e-4f);
  EXPECT_EQ(starts_, 1);
  EXPECT_EQ(host().pointer().touchCount, 0);
}

}  // namespace
}  // namespace sdl_gl_test

namespace sdl_gl_test {
namespace {

// A high-DPI or resized window: SDL's mouse points and the game's view pixels differ in scale.
TEST(SdlInputMappingTest, MousePointsAndFingersLandOnTheSameViewPixel) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  backends::SdlInput input;
  input.SetMapping({360, 640}, {720, 1280});  // the window is half the view in points
  platform::PointerState p;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 90;
  e.button.y = 160;
  SDL_PushEvent(&e);
  p.BeginFrame();
  input.Poll(p);
  // The window point (90, 160) doubles to (180, 320) in the view, and flipping y gives 1280 - 320
  // = 960.
  EXPECT_EQ(p.position, (platform::Vec2{180, 960}));
  EXPECT_TRUE(p.down);
  // Copying the press keeps its button and position, so the release happens at the same point. It
  // is polled before the finger goes down, which ends the click first.
  SDL_Event up = e;
  up.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&up);
  p.BeginFrame();
  input.Poll(p);
  EXPECT_TRUE(p.up);
  PushFinger(SDL_FINGERDOWN, 0.25f, 0.25f);
  p.BeginFrame();
  input.Poll(p);
  EXPECT_EQ(p.position, (platform::Vec2{180, 960})) << "the finger at the same place as the click";
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace sdl_gl_test
