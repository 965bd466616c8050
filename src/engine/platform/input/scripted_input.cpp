/*
 * Turns script events into writes on the pointer state, moving one cursor through the list as game
 * time passes. Each Apply finishes an earlier tap, then runs the events that are due. A tap
 * presses at once and leaves its point in pendingUp_, so its release comes with the next Apply.
 */
#include "platform/input/scripted_input.h"

#include <fmt/format.h>

#include "platform/content/quoted.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// An event at 0.1 s is due on the frame whose clock reads 0.1 even after float sums drift a little.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void ScriptedInput::Apply(double now, PointerState& state) {
  // Must come before the event loop: a tap run there sets pendingUp_ again and would otherwise be
  // released in the frame that pressed it.
  if (pendingUp_) {
    Release(*pendingUp_, state);
    pendingUp_.reset();
  }
  const auto& events = script_.events();
  while (next_ < events.size() && events[next_].time <= now + kTimeSlack) Run(events[next_++], state);
}

void ScriptedInput::Run(const InputEvent& event, PointerState& state) {
  switch (event.action) {
    case InputAction::Down:
      Press(event.point, state);
      break;
    case InputAction::Up:
      Release(event.point, state);
      break;
    case InputAction::Move:
      // Accumulates over the frame: from x 0, moves to 5 and then 12 add 5 and 7, a delta of 12.
      // The old position is needed here, so it is replaced afterwards.
      state.delta = state.delta + (event.point - state.position);
      state.position = event.point;
      break;
    case InputAction::Tap:
      Tap(event.point, state);
      break;
    case InputAction::Key:
      state.soundKey = true;
      break;
    case InputAction::TapObject: {
      std::optional<Vec2> point = resolver_ ? resolver_(event.objectName) : std::nullopt;
      if (point) {
        Tap(*point, state);
      } else {
        Warning(fmt::format("{}:{}: no object {} on screen; tap skipped", script_.fileName(), event.line,
                            Quoted(event.objectName)));
      }
      break;
    }
  }
}

void ScriptedInput::Press(Vec2 point, PointerState& state) const {
  state.down = true;
  state.held = true;
  state.position = point;
}

void ScriptedInput::Release(Vec2 point, PointerState& state) const {
  state.up = true;
  state.held = false;
  state.position = point;
}

void ScriptedInput::Tap(Vec2 point, PointerState& state) {
  Press(point, state);
  pendingUp_ = point;
}

}  // namespace platform
