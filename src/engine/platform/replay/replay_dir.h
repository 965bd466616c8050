#pragma once
// The last few runs, kept as recordings in the save directory: DIR/run-YYYYMMDD-HHMMSS-N.hrec, the
// oldest removed while the recordings and the kept best races together pass the cap.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Everything kept for replays and ghosts together.
inline constexpr uint64_t kReplayCapBytes = 1 << 20;

/// Makes dir (and its parents) if needed, mode 0700; a link or a file in its place is refused. Returns
/// what failed, or nothing.
std::optional<std::string> MakePrivateDirectory(const std::filesystem::path& dir);

/// Writes the recording under a new name in dir (created 0700; a link there is refused), then removes
/// the oldest recordings until those left plus otherBytes fit the cap. A recording that alone does
/// not fit is not kept. Returns what failed, or nothing.
std::optional<std::string> KeepRecording(const std::filesystem::path& dir, std::string_view recording,
                                         uint64_t otherBytes, uint64_t capBytes = kReplayCapBytes);

}  // namespace platform
