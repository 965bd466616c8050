// The recording and ghost readers on fuzzed bytes: a recording either decodes whole (every frame
// checked) or is refused with a RecordingError; a ghost track decodes or is nothing; neither allocates
// past its bounds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/input/pointer_state.h"
#include "platform/replay/frame_codec.h"
#include "platform/replay/ghost_track.h"
#include "platform/replay/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    platform::Recording r = platform::Recording::Decode(bytes, "fuzz.hrec");
    platform::FrameDecoder frames(r.frameBytes, r.viewSize);
    platform::PointerState pointer;
    float dt;
    platform::Vec2 view;
    while (frames.Next(dt, pointer, view)) pointer.BeginFrame();
    if (frames.damaged()) __builtin_trap();  // Decode let a damaged frame through
  } catch (const platform::RecordingError&) {
  }
  // The same bytes as raw frames (a sealed file cannot reach them unchecked), and as a ghost track.
  platform::FrameDecoder raw(bytes, {720, 1280});
  platform::PointerState pointer;
  float dt;
  platform::Vec2 view;
  while (raw.Next(dt, pointer, view)) pointer.BeginFrame();
  if (auto track = platform::GhostTrack::Decode(bytes)) {
    size_t cursor = 0;
    track->At(track->finishTime / 2, cursor);
  }
  return 0;
}
