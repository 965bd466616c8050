#pragma once
// A race as its ghost plays it: the racer's placement at each frame of the race (seconds since the
// start, position, rotation) and the time it finished. Kept to a millimetre, a microsecond and
// 1/32767 of a quaternion component; each value records as its miss from a straight line through the
// two before it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct GhostSample {
  double time = 0;
  Vec3 position;
  Quat rotation;
};

struct GhostTrack {
  /// Ten minutes at 60 frames a second: a race longer than that is not kept.
  static constexpr size_t kMaxSamples = 36000;

  std::vector<GhostSample> samples;
  double finishTime = 0;

  /// A time as a track keeps it (whole microseconds): compare finishes in this form, so that a race
  /// does not beat its own kept copy by a rounding.
  static double KeptTime(double seconds);

  /// The bytes, as kept and as a recording carries them. The samples as decoded from them are what a
  /// ghost plays, in the run that keeps the race and in its replay alike.
  std::string Encode() const;
  /// Nothing when the bytes are not a track (bounded: never more than kMaxSamples).
  static std::optional<GhostTrack> Decode(std::string_view bytes);
  /// The placement at this many seconds since the start: between the samples around it, the last
  /// one after the end, the first before the start. Advances `cursor` (start it at 0) for a forward walk.
  GhostSample At(double time, size_t& cursor) const;
};

}  // namespace platform
