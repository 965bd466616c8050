#pragma once
// The lane's timings and distances. tools/lane_rules.json repeats them for the level tool's proof
// that every level can be won; tests/lane/lane_rules_test.cpp keeps the two the same.

namespace game::lane_rules {

/// A jump of any length; a racer's jumpDuration starts at it.
inline constexpr float kJumpSeconds = 0.55f;
/// A racer that dies comes back this many blocks behind (block 0 at the least), this long after.
inline constexpr int kReturnBlocks = 3;
inline constexpr float kReturnDelaySeconds = 1.75f;
/// A block landed on sinks for this long; a Broken one then shakes, and shatters under a racer still on it.
inline constexpr float kDipSeconds = 0.1f;
inline constexpr float kBrokenShakeSeconds = 2.0f;

}  // namespace game::lane_rules
