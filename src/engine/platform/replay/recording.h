#pragma once
// A recorded run: what a replay needs to run it again exactly. The game version and the identity of
// the content it ran on, the seed, the first scene, the view, the settings the store started from,
// the ghost races it was given, and every frame's step and pointer state (frame_codec.h).
//
// File: "HREC", format version (16 bits), then the body, then a 64-bit FNV-1a sum of everything before.
// Body: game version (str16), content hash (u64), seed (u64), scene (str16), view w, h (f32), store
// entries (u32 count; str16 key, i32 value), ghost answers (u32 count; i32 level, u32 length, bytes),
// frames (u32 count, u32 length, bytes).

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/store/settings_file.h"

namespace platform {

/// A recording that must not be replayed; the message says why, naming the file.
class RecordingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr uint16_t kRecordingFormat = 1;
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

struct Recording {
  std::string gameVersion;
  uint64_t contentHash = 0;
  uint64_t seed = 0;
  std::string scene;
  Vec2 viewSize;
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
