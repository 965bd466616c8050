/*
 * Collects frame durations as running counts, sums and maxima plus a bounded set of samples, and
 * prints them as one JSON line. The frame loop calls BeginFrame, does its work, then EndFrame,
 * which passes the time since start_ to Add; BeginFrame also hands AddInterval the time since the
 * previous start. Add clears timeNext_ after a scene load, so that gap is left out.
 */
#include "app/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

FrameStats::FrameStats(size_t capacity) { samples_.reserve(std::min(capacity, kMaxSamples)); }

void FrameStats::BeginFrame() {
  const Clock::time_point now = Clock::now();
  if (timeNext_) AddInterval(std::chrono::duration<double, std::micro>(now - start_).count());
  start_ = now;
  timeNext_ = true;
}

void FrameStats::AddInterval(double microseconds) {
  ++intervals_;
  intervalSum_ += microseconds;
  intervalMax_ = std::max(intervalMax_, microseconds);
}

void FrameStats::Add(double microseconds, bool loadedScene) {
  if (loadedScene) {
    ++loadFrames_;
    loadMax_ = std::max(loadMax_, microseconds);
    timeNext_ = false;  // the next frame's start would time the load
    return;
  }
  ++frames_;
  sum_ += microseconds;
  max_ = std::max(max_, microseconds);
  // The limit is the reserved capacity, so push_back never reallocates during a frame.
  if (samples_.size() < samples_.capacity()) {
    samples_.push_back(static_cast<float>(microseconds));
    return;
  }
  // Past the reservation, reservoir sampling keeps the percentiles fair without allocating (xorshift: the
  // game's random generator must not be disturbed by measuring).
  reservoirState_ ^= reservoirState_ << 13;
  reservoirState_ ^= reservoirState_ >> 7;
  reservoirState_ ^= reservoirState_ << 17;
  // frames_ already counts this frame, so the divisor is at least 1. With 4 samples kept, the 10th
  // frame draws a slot from 0 to 9 and replaces a sample in 4 cases of 10.
  uint64_t slot = reservoirState_ % frames_;
  if (slot < samples_.size()) samples_[slot] = static_cast<float>(microseconds);
}

std::string FrameStats::Json() const {
  double p50 = 0, p99 = 0;
  if (!samples_.empty()) {
    std::vector<float> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from 1: of 10 samples p50 is the 5th and p99 the 10th (9.9 rounded
    // up).
    auto rank = [&](double p) {
      size_t r = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
      return static_cast<double>(sorted[std::clamp<size_t>(r, 1, sorted.size()) - 1]);
    };
    p50 = rank(50);
    p99 = rank(99);
  }
  const double mean = frames_ ? sum_ / static_cast<double>(frames_) : 0;
  const double interval = intervals_ ? intervalSum_ / static_cast<double>(intervals_) : 0;
  return fmt::format(
      R"({{"frames": {}, "mean_us": {:.2f}, "p50_us": {:.2f}, "p99_us": {:.2f}, "max_us": {:.2f}, )"
      R"("load_frames": {}, "load_max_us": {:.2f}, "interval_mean_us": {:.2f}, "interval_max_us": {:.2f}}})",
      frames(), mean, p50, p99, max_, loadFrames_, loadMax_, interval, intervalMax_);
}

}  // namespace app
