#pragma once
// Frame times for `hoprace --stats`: the CPU wall time of each frame's work, measured by the frame loop
// around that work (not around the vsync wait or the present), reported at exit as one JSON line. Frames
// that load a scene are reported apart, and so is the time from one frame's start to the next (in a
// window that holds the present and the driver's waits too).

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
  void BeginFrame();
  void EndFrame(bool loadedScene = false) { Add(MicrosSince(start_), loadedScene); }
  /// Adds a frame that took this many microseconds.
  void Add(double microseconds, bool loadedScene = false);
  /// Adds a start-to-start time of two frames, the first of which loaded no scene.
  void AddInterval(double microseconds);

  /// Every frame, those that loaded a scene included.
  uint64_t frames() const { return frames_ + loadFrames_; }
  /// {"frames": N, "mean_us", "p50_us", "p99_us", "max_us": of the frames that loaded no scene,
  /// "load_frames", "load_max_us": of those that did, "interval_mean_us", "interval_max_us"}, percentiles by
  /// nearest rank; zero where there is nothing to measure.
  std::string Json() const;

 private:
  using Clock = std::chrono::steady_clock;
  static double MicrosSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
  }
  Clock::time_point start_;
  bool timeNext_ = false;  // the last frame began here and loaded no scene
  uint64_t loadFrames_ = 0;
  double loadMax_ = 0;
  uint64_t intervals_ = 0;
  double intervalSum_ = 0;
  double intervalMax_ = 0;
  std::vector<float> samples_;
  uint64_t frames_ = 0;
  double sum_ = 0;
  double max_ = 0;
  uint64_t reservoirState_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace app
