#include "platform/store/save_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Read-only: flock needs no more, so a lock file left read-only or owned by another user (a run under
// sudo), or even a directory under the name, still serves. Non-blocking, so that a FIFO cannot hang it.
int OpenLockFile(const std::filesystem::path& file) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (errno == ELOOP) {
      if (::unlink(file.c_str()) != 0) return -1;
      continue;
    }
    if (errno != ENOENT) return -1;
    fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLockFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EAGAIN;
  return -1;
}

}  // namespace

SaveDirLock::~SaveDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

SaveDirLock::State SaveDirLock::Acquire(const std::filesystem::path& file) {
  if (state_ == State::Held) return state_;
  if (fd_ < 0) fd_ = OpenLockFile(file);
  if (fd_ < 0) {
    error_ = std::string("cannot open the lock file: ") + std::strerror(errno);
    return state_;
  }
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0)
    state_ = State::Held;
  else if (errno == EWOULDBLOCK)
    state_ = State::HeldElsewhere;
  else
    error_ = std::string("cannot lock: ") + std::strerror(errno);
  return state_;
}

}  // namespace platform
