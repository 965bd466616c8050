/*
 * Drains the SDL event queue into a pointer state and a set of window signals. Poll first applies
 * releases held back from the poll before, then passes mouse and finger events to their handlers
 * and the rest to ReadWindowEvent. A release arriving in the same poll as its press waits in
 * pending_, so a quick tap still shows as held for one poll. While primaryFinger_ names a finger,
 * mouse events are ignored.
 */
#include "sdl_gl/sdl_input.h"

#include <SDL.h>

#include "platform/input/pointer_state.h"

namespace backends {
namespace {
// Keeps the low 31 bits of the finger's id, so the touch id fits an int and is never negative.
int TouchId(long long finger) { return static_cast<int>(finger & 0x7fffffff); }

void ReadWindowEvent(WindowSignals& s, platform::PointerState& p, const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_m && !e.key.repeat) p.soundKey = true;
  if (e.type == SDL_QUIT) s.quit = true;
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) s.quit = true;
  // Each press flips the flag, so two within one poll cancel out.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
    s.toggleFullscreen = !s.toggleFullscreen;
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.focusLost = true;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) s.focusGained = true;
  if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) s.resized = true;
}
}  // namespace

void SdlInput::SetMapping(platform::Vec2 windowPoints, platform::Vec2 viewSize) {
  window_ = windowPoints;
  view_ = viewSize;
}

platform::Vec2 SdlInput::FromWindow(float x, float y) const {
  // A zero window size is replaced by 1 to avoid dividing by it. With a 360x640 window and a
  // 720x1280 view, (90, 160) becomes (180, 1280 - 320 = 960).
  float w = window_.x > 0 ? window_.x : 1, h = window_.y > 0 ? window_.y : 1;
  return {x / w * view_.x, view_.y - y / h * view_.y};
}

// SDL gives finger positions as fractions of the window, so only the view size matters here.
platform::Vec2 SdlInput::FromFinger(float x, float y) const { return {x * view_.x, (1 - y) * view_.y}; }

void SdlInput::Press(platform::PointerState& p, platform::Vec2 at) {
  MoveTo(p, at);
  p.down = true;
  p.held = true;
}

void SdlInput::MoveTo(platform::PointerState& p, platform::Vec2 at) {
  // Steps add up, so several moves in one poll yield their total.
  p.delta = p.delta + (at - p.position);
  p.position = at;
}

void SdlInput::MoveBy(platform::PointerState& p, float xrel, float yrel) {
  // The axes follow the mouse's own relative motion, so a pointer that left the window and came back
  // elsewhere is not a sweep across it.
  const float sx = window_.x > 0 ? view_.x / window_.x : 1, sy = window_.y > 0 ? view_.y / window_.y : 1;
  // yrel grows downwards and the view's y upwards, hence the minus sign.
  p.delta = p.delta + platform::Vec2{xrel * sx, -yrel * sy};
}

void SdlInput::Release(platform::PointerState& p, platform::Vec2 at) {
  // The caller has to clear down between polls, or the release is put off again.
  if (p.down && primaryFinger_ < 0) {
    ReleaseLater(-1, at);
    return;
  }
  MoveTo(p, at);
  p.up = true;
  p.held = false;
}

void SdlInput::FingerDown(platform::PointerState& p, long long finger, platform::Vec2 at) {
  p.AddTouch({TouchId(finger), at, platform::TouchPhase::Began});
  if (primaryFinger_ >= 0 || p.held) return;  // a second finger, or the mouse is already pressed
  primaryFinger_ = finger;
  p.position = at;  // a finger lands where it lands: no movement from the last pointer place
  Press(p, at);
}

void SdlInput::FingerMove(platform::PointerState& p, long long finger, platform::Vec2 at) {
  if (platform::Touch* t = p.FindTouch(TouchId(finger))) {
    t->position = at;
    // A touch that lands and moves in one poll stays Began, so its start is not lost and FingerUp
    // can still tell that it is new.
    if (t->phase != platform::TouchPhase::Began) t->phase = platform::TouchPhase::Moved;
  }
  if (finger == primaryFinger_) MoveTo(p, at);
}

void SdlInput::ReleaseLater(long long finger, platform::Vec2 at) {
  if (pendingCount_ < static_cast<int>(pending_.size())) pending_[pendingCount_++] = {finger, at};
}

void SdlInput::ApplyPending(platform::PointerState& p) {
  // The count is reset first because the calls below may queue again. A requeued entry lands at or
  // before slot i, so it never overwrites one still to be read.
  int count = pendingCount_;
  pendingCount_ = 0;
  for (int i = 0; i < count; ++i) {
    if (pending_[i].finger < 0)
      Release(p, pending_[i].at);
    else
      FingerUp(p, pending_[i].finger, pending_[i].at);
  }
}

void SdlInput::FingerUp(platform::PointerState& p, long long finger, platform::Vec2 at) {
  platform::Touch* t = p.FindTouch(TouchId(finger));
  // The touch has to be seen as Began, and a primary press as down, before either ends. The second
  // test also covers a primary finger that has no entry in the touch list.
  if ((t && t->phase == platform::TouchPhase::Began) || (finger == primaryFinger_ && p.down)) {
    ReleaseLater(finger, at);
    return;
  }
  if (t) {
    t->position = at;
    t->phase = platform::TouchPhase::Ended;
  }
  if (finger != primaryFinger_) return;
  primaryFinger_ = -1;
  // down is already false here, because the test above held back the other case, so Release acts
  // at once instead of queueing this as a mouse release.
  Release(p, at);
}

void SdlInput::Mouse(platform::PointerState& p, MouseKind kind, bool fromTouch, bool left, float x, float y) {
  // Mouse events that SDL made up from a touch: the finger events already carried them.
  if (fromTouch || primaryFinger_ >= 0) return;
  const platform::Vec2 at = FromWindow(x, y);
  // Sets the position only: Poll adds the relative motion through MoveBy, and MoveTo would count
  // the movement twice.
  if (kind == MouseKind::Move)
    p.position = at;
  else if (left && kind == MouseKind::Down)
    Press(p, at);
  else if (left && p.held)
    Release(p, at);
}

WindowSignals SdlInput::Poll(platform::PointerState& p) {
  WindowSignals s;
  // Comes before the queue is read, so older releases are applied ahead of new presses.
  ApplyPending(p);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        Mouse(p, e.type == SDL_MOUSEBUTTONDOWN ? MouseKind::Down : MouseKind::Up,
              e.button.which == SDL_TOUCH_MOUSEID, e.button.button == SDL_BUTTON_LEFT,
              static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        Mouse(p, MouseKind::Move, e.motion.which == SDL_TOUCH_MOUSEID, false, static_cast<float>(e.motion.x),
              static_cast<float>(e.motion.y));
        // Repeats the test at the top of Mouse, whose early return does not stop this step.
        if (e.motion.which != SDL_TOUCH_MOUSEID && primaryFinger_ < 0)
          MoveBy(p, static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
        break;
      case SDL_FINGERDOWN:
        FingerDown(p, e.tfinger.fingerId, FromFinger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        FingerMove(p, e.tfinger.fingerId, FromFinger(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        FingerUp(p, e.tfinger.fingerId, FromFinger(e.tfinger.x, e.tfinger.y));
        break;
      default:
        ReadWindowEvent(s, p, e);
        break;
    }
  }
  return s;
}

}  // namespace backends
