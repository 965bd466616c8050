#pragma once
// What the game asks of the running program: its version, the frame rate it wants, quitting.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// A level the program was opened to play: an asset index and the counter it is played as.
struct LaunchLevel {
  int32_t asset = 0;
  int32_t counter = 0;
};

class Application {
 public:
  /// The build's version ("0.1.0").
  static std::string_view Version();

  /// Asks for a frame rate; -1 leaves it to the platform.
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
  /// The frame rate asked for, or -1 when none was.
  int TargetFrameRate() const { return targetFrameRate_; }

  /// Asks the frame loop to stop after the current frame.
  void Quit() { quitRequested_ = true; }
  /// True once Quit has been called.
  bool QuitRequested() const { return quitRequested_; }

  /// The program was opened to play this level once (a shared race's), before the player's own.
  void SetLaunchLevel(LaunchLevel level) { launchLevel_ = level; }
  /// Takes it: the first race asks and plays it, the races after play the player's own.
  std::optional<LaunchLevel> TakeLaunchLevel() {
    std::optional<LaunchLevel> level = launchLevel_;
    launchLevel_.reset();
    return level;
  }

 private:
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;
  std::optional<LaunchLevel> launchLevel_;
};

}  // namespace platform
