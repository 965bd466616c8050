#pragma once
// Where the game says that a race was won and asks for it to be shared. The program keeps each race
// of a run from its scene's load; the cleared panel ends it.

#include <cstdint>

namespace platform {

class RaceRecorder {
 public:
  virtual ~RaceRecorder() = default;
  /// The cleared panel of a won race shows: the race ends with this frame. The level as the game
  /// chose it: its asset index and the counter the player was on.
  virtual void RaceCleared(int32_t levelAsset, int32_t levelCounter) = 0;
  /// The last cleared race was recorded whole, fits a link, and this program can hand a link on.
  virtual bool CanShare() const = 0;
  /// Hands the last cleared race's link on (the page copies and shows it).
  virtual void ShareLastRace() = 0;
};

}  // namespace platform
