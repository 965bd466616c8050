/*
 * Carries pointer state from frame to frame: one-frame signals are cleared while held and position
 * persist, and live touches stay packed in the first touchCount slots.
 */
#include "platform/input/pointer_state.h"

namespace platform {

void PointerState::BeginFrame() {
  down = false;
  up = false;
  soundKey = false;
  delta = {};
  int kept = 0;
  for (int i = 0; i < touchCount; ++i) {
    Touch t = touches[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    // Survivors slide down in order: if slot 0 ended and slot 1 is held, the held touch moves to
    // slot 0, so a pointer from FindTouch doesn't outlast the frame.
    touches[kept++] = t;
  }
  touchCount = kept;
}

float PointerState::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return delta.x * kPointerAxisPerPixel;
  if (name == "Mouse Y") return delta.y * kPointerAxisPerPixel;
  return 0.0f;
}

Touch* PointerState::FindTouch(int id) {
  for (int i = 0; i < touchCount; ++i) {
    if (touches[i].id == id) return &touches[i];
  }
  return nullptr;
}

bool PointerState::AddTouch(const Touch& touch) {
  if (touchCount >= kMaxTouches) return false;
  touches[touchCount++] = touch;
  return true;
}

}  // namespace platform
