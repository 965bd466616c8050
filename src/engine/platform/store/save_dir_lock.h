#pragma once
// An advisory lock on the save directory, so that two running games never write the same store. The
// kernel drops it when the process ends, however it ends.

#include <filesystem>
#include <string>

namespace platform {

/// The lock file holds nothing; readable by all, so that one left by a run under sudo still locks.
inline constexpr unsigned kLockFileMode = 0644;

class SaveDirLock {
 public:
  enum class State { Unlocked, Held, HeldElsewhere };

  SaveDirLock() = default;
  ~SaveDirLock();
  SaveDirLock(const SaveDirLock&) = delete;
  SaveDirLock& operator=(const SaveDirLock&) = delete;

  /// Takes the lock on file without waiting (creating it when missing); a link planted under the name
  /// is replaced, never followed.
  /// On a failure other than another holder, error() says why and the state stays Unlocked.
  State Acquire(const std::filesystem::path& file);
  State state() const { return state_; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::Unlocked;
  std::string error_;
};

}  // namespace platform
