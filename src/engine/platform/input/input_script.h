#pragma once
// A scripted pointer: one event a line, "TIME ACTION ARGS", TIME in seconds of game time since start;
// "#" starts a comment. Actions: down X Y, up X Y, move X Y, tap X Y, tap-object NAME, key NAME (only
// "m", the sound toggle).

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

/// A malformed script; the message is "FILE:LINE: what is wrong" (or "FILE: cannot open").
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class InputAction { Down, Up, Move, Tap, TapObject, Key };

struct InputEvent {
  double time = 0;
  InputAction action = InputAction::Down;
  /// Pixels, origin bottom-left; unused by TapObject.
  Vec2 point;
  /// TapObject: an object name or a path; Key: the key, "m".
  std::string objectName;
  /// Where the event is in the script, for messages.
  int line = 0;
};

class InputScript {
 public:
  /// Bounds that keep a huge or endless file (--input /dev/zero) from eating memory.
  static constexpr size_t kMaxBytes = 4 << 20;
  static constexpr size_t kMaxLineBytes = 1024;

  /// Reads and parses the file; throws InputScriptError.
  static InputScript Load(const std::filesystem::path& file);
  /// Parses script text; fileName is used in messages. Throws InputScriptError.
  static InputScript Parse(std::string_view text, std::string fileName);

  /// The events in script order; their times never decrease.
  const std::vector<InputEvent>& events() const { return events_; }
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
  std::vector<InputEvent> events_;
};

}  // namespace platform
