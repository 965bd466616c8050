#include "platform/store/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Errno(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

// TARGET.tmp-PID-N: unique within the process, and O_EXCL makes it unique on disk. Built in place, so a
// save allocates nothing.
struct TemporaryName {
  char text[PATH_MAX];
  bool Make(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    int n = std::snprintf(text, sizeof text, "%s.tmp-%d-%u", target.c_str(), static_cast<int>(::getpid()),
                          counter++);
    return n > 0 && static_cast<size_t>(n) < sizeof text;
  }
};

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int CreateExclusive(const fs::path& target, TemporaryName& made) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    if (!made.Make(target)) {
      errno = ENAMETOOLONG;
      return -1;
    }
    int fd = ::open(made.text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kStoreFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Writes and flushes a new file; returns what failed, or nothing.
std::optional<std::string> WriteNew(int fd, std::string_view data, FlushCounter& counter) {
  // Exactly our mode, whatever the umask.
  if (::fchmod(fd, kStoreFileMode) != 0) return Errno("cannot set the temporary file's mode");
  if (!WriteAll(fd, data)) return Errno("cannot write the temporary file");
  ++counter.fsyncs;
  if (::fsync(fd) != 0) return Errno("cannot flush the temporary file");
  return std::nullopt;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// rename that fails instead of replacing an existing file.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef __EMSCRIPTEN__
  // The page's in-memory files have neither renameat2 nor hard links; nothing else writes them between
  // this check and the rename, so checking first is safe there.
  struct stat existing;
  if (::lstat(to.c_str(), &existing) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
#else
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the flag: a hard link never replaces either.
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  return ::unlink(from.c_str());
#endif
}

}  // namespace

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

std::optional<std::string> ReplaceFile(const fs::path& target, std::string_view data, FlushCounter& counter) {
  TemporaryName temp;
  int fd = CreateExclusive(target, temp);
  if (fd < 0) return Errno("cannot create a temporary file");
  std::optional<std::string> error = WriteNew(fd, data, counter);
  if (::close(fd) != 0 && !error) error = Errno("cannot close the temporary file");
  // rename replaces a link or a read-only file in the way; it never writes through one.
  if (!error && ::rename(temp.text, target.c_str()) != 0) error = Errno("cannot rename the temporary file");
  if (error) ::unlink(temp.text);
  return error;
}

std::optional<std::string> SyncDirectory(const fs::path& dir, FlushCounter& counter) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Errno("cannot open the directory");
  ++counter.fsyncs;
  std::optional<std::string> error;
  if (::fsync(fd) != 0) error = Errno("cannot flush the directory");
  ::close(fd);
  return error;
}

MovedAside MoveAside(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + TimeStamp();
  MovedAside result;
  for (int n = 1; n < 1000; ++n) {
    result.name = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (RenameNoReplace(file, result.name) == 0) return result;
    if (errno != EEXIST) break;
  }
  result.error = std::strerror(errno);
  return result;
}

void RemoveStaleTemporaries(const fs::path& target) {
  std::error_code ec;
  const std::string prefix = target.filename().string() + ".tmp-";
  for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    // unlink removes a link itself, never what it points to.
    if (it->path().filename().string().starts_with(prefix)) ::unlink(it->path().c_str());
  }
}

}  // namespace platform
