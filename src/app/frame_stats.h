#pragma once
// Frame times for `hoprace --stats`: the CPU wall time of each frame's work, measured by the frame loop
// around that work (not around the vsync wait or the present), reported at exit as one JSON line.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

class FrameStats {
 public:
  /// The most frame times kept; past the buffer the samples are a uniform reservoir (count, mean and max
  /// stay exact).
  static constexpr size_t kMaxSamples = size_t{1} << 20;

  /// Keeps up to `capacity` frame times exactly (capped at kMaxSamples), reserved here so that no frame
  /// allocates: the expected frame count, or kMaxSamples when it is not known.
  explicit FrameStats(size_t capacity);

  /// Around one frame's work.
  void BeginFrame() { start_ = Clock::now(); }
  void EndFrame() { Add(std::chrono::duration<double, std::micro>(Clock::now() - start_).count()); }
  /// Adds a frame that took this many microseconds.
  void Add(double microseconds);

  uint64_t frames() const { return frames_; }
  /// {"frames": N, "mean_us": ..., "p50_us": ..., "p99_us": ..., "max_us": ...}, percentiles by nearest
  /// rank; all zero without frames.
  std::string Json() const;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point start_;
  std::vector<float> samples_;
  uint64_t frames_ = 0;
  double sum_ = 0;
  double max_ = 0;
  uint64_t reservoirState_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace app
