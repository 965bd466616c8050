#include "platform/replay/ghost_track.h"

#include <algorithm>
#include <cmath>

#include "platform/replay/byte_io.h"

namespace platform {
namespace {

constexpr double kMicros = 1e6, kMillis = 1e3, kQuatScale = 32767;
// Past this a position is no racer's: the lanes are a few hundred units long.
constexpr int64_t kMaxMillis = int64_t{1} << 40;
constexpr int64_t kMaxRaceMicros = int64_t{24} * 3600 * 1'000'000;

int64_t Fixed(double v, double scale) { return std::llround(v * scale); }

}  // namespace

double GhostTrack::KeptTime(double seconds) { return static_cast<double>(Fixed(seconds, kMicros)) / kMicros; }

std::string GhostTrack::Encode() const {
  std::string out;
  ByteWriter w(out);
  w.Varint(samples.size());
  w.Varint(static_cast<uint64_t>(std::max<int64_t>(0, Fixed(finishTime, kMicros))));
  // Each value as its miss from a straight line through the two before: steady frames and a racer
  // moving at an even speed cost a byte a value.
  int64_t last[8] = {}, before[8] = {};
  for (const GhostSample& s : samples) {
    const int64_t now[8] = {Fixed(s.time, kMicros),         Fixed(s.position.x, kMillis),
                            Fixed(s.position.y, kMillis),   Fixed(s.position.z, kMillis),
                            Fixed(s.rotation.x, kQuatScale), Fixed(s.rotation.y, kQuatScale),
                            Fixed(s.rotation.z, kQuatScale), Fixed(s.rotation.w, kQuatScale)};
    for (int i = 0; i < 8; ++i) {
      w.Zigzag(now[i] - (2 * last[i] - before[i]));
      before[i] = last[i];
      last[i] = now[i];
    }
  }
  return out;
}

std::optional<GhostTrack> GhostTrack::Decode(std::string_view bytes) {
  ByteReader r(bytes);
  uint64_t count, finish;
  if (!r.Varint(count) || count > kMaxSamples || !r.Varint(finish) ||
      finish > static_cast<uint64_t>(kMaxRaceMicros))
    return std::nullopt;
  GhostTrack track;
  track.finishTime = static_cast<double>(finish) / kMicros;
  track.samples.reserve(count);
  int64_t value[8] = {}, before[8] = {};
  for (uint64_t n = 0; n < count; ++n) {
    for (int i = 0; i < 8; ++i) {
      int64_t miss;
      // Both values before are within the limit, so the guess is within three times it.
      const int64_t limit = i == 0 ? kMaxRaceMicros : i < 4 ? kMaxMillis : 32767;
      if (!r.Zigzag(miss) || miss < -4 * limit || miss > 4 * limit) return std::nullopt;
      const int64_t now = 2 * value[i] - before[i] + miss;
      if (now < -limit || now > limit) return std::nullopt;
      before[i] = value[i];
      value[i] = now;
    }
    // Times never go back: the walk in At relies on it.
    if (value[0] < 0 || (n > 0 && static_cast<double>(value[0]) / kMicros < track.samples.back().time))
      return std::nullopt;
    GhostSample s;
    s.time = static_cast<double>(value[0]) / kMicros;
    s.position = {static_cast<float>(value[1] / kMillis), static_cast<float>(value[2] / kMillis),
                  static_cast<float>(value[3] / kMillis)};
    Quat q{static_cast<float>(value[4] / kQuatScale), static_cast<float>(value[5] / kQuatScale),
           static_cast<float>(value[6] / kQuatScale), static_cast<float>(value[7] / kQuatScale)};
    s.rotation = (q.x == 0 && q.y == 0 && q.z == 0 && q.w == 0) ? Quat::Identity() : Normalized(q);
    track.samples.push_back(s);
  }
  if (!r.done()) return std::nullopt;
  return track;
}

GhostSample GhostTrack::At(double time, size_t& cursor) const {
  if (samples.empty()) return {};
  if (cursor >= samples.size()) cursor = samples.size() - 1;
  while (cursor > 0 && samples[cursor].time > time) --cursor;
  while (cursor + 1 < samples.size() && samples[cursor + 1].time <= time) ++cursor;
  const GhostSample& a = samples[cursor];
  if (time <= a.time || cursor + 1 == samples.size()) return a;
  const GhostSample& b = samples[cursor + 1];
  const auto f = static_cast<float>((time - a.time) / (b.time - a.time));
  return {time, Lerp(a.position, b.position, f), Slerp(a.rotation, b.rotation, f)};
}

}  // namespace platform
