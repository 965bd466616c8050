#include "platform/content/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

// What the open file is, before a byte is read.
BoundedRead::Status Check(int fd, size_t maxBytes, bool regularOnly) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return BoundedRead::Status::CannotRead;
  if (S_ISDIR(st.st_mode) || (regularOnly && !S_ISREG(st.st_mode)))
    return regularOnly ? BoundedRead::Status::NotAFile : BoundedRead::Status::CannotRead;
  if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes) return BoundedRead::Status::TooLarge;
  // A pipe named on the command line is read blocking.
  if (!S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, 0) != 0) return BoundedRead::Status::CannotRead;
  return BoundedRead::Status::Ok;
}

BoundedRead Read(const std::filesystem::path& path, size_t maxBytes, bool regularOnly) {
  // Non-blocking, so that opening a FIFO never waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {BoundedRead::Status::CannotRead, {}};
  BoundedRead out;
  out.status = Check(fd, maxBytes, regularOnly);
  char chunk[1 << 16];
  while (out.status == BoundedRead::Status::Ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) out.status = BoundedRead::Status::CannotRead;
    if (n <= 0) break;
    out.text.append(chunk, static_cast<size_t>(n));
    // A file may grow after the size was looked at.
    if (out.text.size() > maxBytes) out.status = BoundedRead::Status::TooLarge;
  }
  ::close(fd);
  if (out.status != BoundedRead::Status::Ok) out.text.clear();
  return out;
}

}  // namespace

BoundedRead ReadAtMost(const std::filesystem::path& path, size_t maxBytes) { return Read(path, maxBytes, false); }

BoundedRead ReadAssetFile(const std::filesystem::path& path, size_t maxBytes) {
  return Read(path, maxBytes, true);
}

std::string AssetReadProblem(BoundedRead::Status status, size_t maxBytes) {
  switch (status) {
    case BoundedRead::Status::Ok:
      return "";
    case BoundedRead::Status::NotAFile:
      return "not a regular file";
    case BoundedRead::Status::TooLarge:
      return "larger than the limit of " + std::to_string(maxBytes) + " bytes";
    case BoundedRead::Status::CannotRead:
      break;
  }
  return "cannot read it";
}

}  // namespace platform
