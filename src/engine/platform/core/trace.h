#pragma once
// The JSON Lines trace of what happens. It observes and changes nothing; when off, callers skip building
// the event at all:   if (Trace::On()) Trace::Emit("jump", {{"racer", "player"}, {"from", 3}});

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

class Trace {
 public:
  static bool On() { return sink_ != nullptr; }
  /// Starts writing to the stream (not owned); nullptr stops.
  static void Open(std::FILE* sink) { sink_ = sink; }
  /// Frame number and game time stamped on every line.
  static void SetClock(long long frame, double time) {
    frame_ = frame;
    time_ = time;
  }
  /// Writes {"frame": N, "t": seconds, "event": name, ...fields}.
  static void Emit(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

 private:
  static inline std::FILE* sink_ = nullptr;
  static inline long long frame_ = 0;
  static inline double time_ = 0;
};

}  // namespace platform
