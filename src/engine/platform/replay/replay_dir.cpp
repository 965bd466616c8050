/*
 * Stores each recording under a name that sorts by time and removes old ones when the total passes
 * a cap. KeepRecording tests the size before it touches the disk, prepares the directory, writes
 * the new file and only then clears old ones, so a failed write costs no earlier recording.
 * SyncDirectory is called last, after both the write and the removals.
 */
#include "platform/replay/replay_dir.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/store/durable_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The prefix and suffix are 9 characters together, so at least one must stand between them.
bool IsRecordingName(const std::string& name) {
  return name.size() > 9 && name.starts_with("run-") && name.ends_with(".hrec");
}

// Names sort by time: UTC to the second, then a counter past every one used in that second (a freed
// number is not taken again, or a newer run would sort as older).
fs::path NewName(const fs::path& dir) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string prefix = fmt::format("run-{}-", stamp);
  int last = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // atoi stops at the dot: "007.hrec" gives 7, and the search below starts at 8.
    if (name.starts_with(prefix)) last = std::max(last, std::atoi(name.c_str() + prefix.size()));
  }
  for (int n = last + 1;; ++n) {
    fs::path name = dir / fmt::format("{}{:03}.hrec", prefix, n);
    // The status of the link itself is asked for, so a dangling link also counts as a taken name.
    if (!fs::exists(fs::symlink_status(name, ec))) return name;
  }
}

}  // namespace

std::optional<std::string> MakePrivateDirectory(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Checked before the mode is set: chmod would follow a link to somebody else's directory.
  if (fs::symlink_status(dir, ec).type() != fs::file_type::directory) return dir.string() + ": not a directory";
  ::chmod(dir.c_str(), 0700);
  return std::nullopt;
}

std::optional<std::string> KeepRecording(const fs::path& dir, std::string_view recording, uint64_t otherBytes,
                                         uint64_t capBytes) {
  if (recording.size() + otherBytes > capBytes)
    return fmt::format("a recording of {} bytes does not fit the {} bytes kept for replays", recording.size(),
                       capBytes);
  if (auto problem = MakePrivateDirectory(dir)) return problem;
  std::error_code ec;
  FlushCounter counter;
  const fs::path file = NewName(dir);
  if (auto error = ReplaceFile(file, recording, counter)) return file.string() + ": " + *error;

  struct Kept {
    std::string name;
    uint64_t size;
  };
  std::vector<Kept> kept;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // Links, directories and files with other names are neither counted nor removed.
    if (!IsRecordingName(name) || it->symlink_status(ec).type() != fs::file_type::regular) continue;
    kept.push_back({name, it->file_size(ec)});
  }
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.name > b.name; });
  uint64_t total = otherBytes;
  // Newest first, and removed files stay in the total, so everything older than the first overflow
  // goes too. With a cap of 100, 20 other bytes and sizes 50, 40 and 10, the totals are 70, 110
  // and 120, and the last two are removed. The new file is spared even if a clock set back sorts
  // it as older.
  for (const Kept& k : kept) {
    total += k.size;
    if (total > capBytes && dir / k.name != file) fs::remove(dir / k.name, ec);
  }
  if (auto error = SyncDirectory(dir, counter)) return dir.string() + ": " + *error;
  return std::nullopt;
}

}  // namespace platform
