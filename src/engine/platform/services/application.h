#pragma once
// What the game asks of the running program: its version, the frame rate it wants, quitting.

#include <string_view>

namespace platform {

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

 private:
  int targetFrameRate_ = -1;
  bool quitRequested_ = false;
};

}  // namespace platform
