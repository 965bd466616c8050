#pragma once
// File operations that survive a crash or a power cut at any moment and never follow a link planted in
// the directory: new files are created exclusively under fresh names, flushed, then renamed into place.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The mode of every file the store creates: the save directory belongs to one player.
inline constexpr unsigned kStoreFileMode = 0600;

/// file with suffix appended to its name ("settings.json" + ".bak").
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix);

/// Counts the disk flushes, so that tests and benchmarks can see what a save costs.
struct FlushCounter {
  long fsyncs = 0;
};

/// Writes data to a file created exclusively beside target (never through a link), flushes it to disk
/// and renames it over target; the directory is not flushed. Returns what failed, or nothing; on a
/// failure target is untouched and no temporary file is left.
std::optional<std::string> ReplaceFile(const std::filesystem::path& target, std::string_view data,
                                       FlushCounter& counter);

/// Flushes a directory, so that the renames in it survive a power cut.
std::optional<std::string> SyncDirectory(const std::filesystem::path& dir, FlushCounter& counter);

/// Moves file aside as FILE.damaged-YYYYMMDD-HHMMSS (with -2, -3... when taken), never over an earlier
/// copy. Returns the new name, or what failed.
struct MovedAside {
  std::filesystem::path name;
  std::string error;
};
MovedAside MoveAside(const std::filesystem::path& file);

/// Removes the temporary files that ReplaceFile left for target when a run was killed mid-write.
/// Only call it while holding the directory's lock, when no other writer can be using them.
void RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace platform
