#pragma once
// A recorded run, or one race of a run: what a replay needs to run it again exactly. The game version
// and the identity of the content it ran on, the seed, the first scene, the view, where the frames
// start (RecordedStart), the settings the store started from, the ghost races it was given, and every
// frame's step and pointer state (frame_codec.h).
//
// File: "HREC", format version (16 bits), then the body, then a 64-bit FNV-1a sum of everything before.
// Body: game version (str16), content hash (u64), seed (u64), scene (str16), view w, h (f32), start
// (str16 scene, i64 frame, f64 time, f64 fixed time, f64 physics carry, f32 step, 4 u64 generator,
// 4 f32 tint, i32 level asset, i32 level counter, u32 length + the pointer as one frame), store entries
// (u32 count; str16 key, i32 value), ghost answers (u32 count; i32 level, u32 length, bytes), frames
// (u32 count, u32 length, bytes). Format 1 had no start.

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/pointer_state.h"
#include "platform/store/settings_file.h"

namespace platform {

/// A recording that must not be replayed; the message says why, naming the file.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr uint16_t kRecordingFormat = 2;
/// Bounds on what a file may claim, so that a hostile one cannot make us allocate much.
inline constexpr size_t kMaxRecordingBytes = 64 << 20;
inline constexpr size_t kMaxRecordedKeys = 1024;
inline constexpr size_t kMaxRecordedKeyBytes = 256;
inline constexpr size_t kMaxRecordedGhosts = 1024;
inline constexpr size_t kMaxRecordedNameBytes = 256;

/// What the run was told when it asked for a level's best race: the track's bytes, empty for none.
struct GhostAnswer {
  int32_t level = 0;
  std::string track;
};

/// Where the frames start. A whole run starts with the program (no scene). A race starts at a load of
/// `scene` part-way through a run: its replay runs the first scene until that load and there puts back
/// what the frames before left behind them (the clock, the generator, the pointer, the screen's tint).
struct RecordedStart {
  std::string scene;
  int64_t frame = 0;
  double time = 0;
  double fixedTime = 0;
  double physicsCarry = 0;  // game time not yet stepped by physics
  float deltaTime = 0;
  std::array<uint64_t, 4> rng{};
  Rgba screenTint = {0, 0, 0, 0};
  PointerState pointer;
  /// The race's level, as the game chose it (asset index, and the counter the player was on).
  int32_t levelAsset = -1;
  int32_t levelCounter = 0;

  bool race() const { return !scene.empty(); }
};

struct Recording {
  std::string gameVersion;
  uint64_t contentHash = 0;
  uint64_t seed = 0;
  std::string scene;
  Vec2 viewSize;
  RecordedStart start;
  SettingsValues store;
  std::vector<GhostAnswer> ghosts;
  uint32_t frames = 0;
  std::string frameBytes;

  std::string Encode() const;
  /// Checks everything, every frame included; throws RecordingError naming `name`.
  static Recording Decode(std::string_view file, const std::string& name);
  /// Reads (bounded) and decodes; throws RecordingError.
  static Recording Load(const std::filesystem::path& file);
  /// Throws RecordingError unless this recording was made by this game version on this content.
  void CheckMadeBy(std::string_view version, uint64_t content, const std::string& name) const;
};

}  // namespace platform
