#include "platform/store/save_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/durable_file.h"

namespace platform {
namespace {

int OpenLockFile(const std::filesystem::path& file) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(file.c_str(), kFlags, kStoreFileMode);
  if (fd < 0 && errno == ELOOP && ::unlink(file.c_str()) == 0)
    fd = ::open(file.c_str(), kFlags, kStoreFileMode);
  return fd;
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
