#include "platform/store/store_writer.h"

namespace platform {

namespace fs = std::filesystem;

StoreWriter::StoreWriter(fs::path file, std::string onDisk)
    : file_(std::move(file)),
      backup_(WithSuffix(file_, ".bak")),
      dir_(file_.parent_path()),
      onDisk_(std::move(onDisk)),
      diskGood_(!onDisk_.empty()),
      worker_([this] { WriteNewest(); }) {}

void StoreWriter::Submit(std::string& snapshot, uint64_t change) {
  {
    std::lock_guard lock(mutex_);
    pending_.swap(snapshot);
    pendingChange_ = change;
    hasPending_ = true;
  }
  worker_.Ask();
}

StoreStatus StoreWriter::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

void StoreWriter::WriteNewest() {
  uint64_t change;
  {
    std::lock_guard lock(mutex_);
    if (!hasPending_) return;
    writing_.swap(pending_);
    change = pendingChange_;
    hasPending_ = false;
  }
  const long fsyncsBefore = counter_.fsyncs;
  std::optional<std::string> error;
  bool replaced = false;
  if (!TakeLock()) {
    error = lock_.state() == SaveDirLock::State::HeldElsewhere ? "" : lock_.error();
  } else if (!diskGood_ || writing_ != onDisk_) {
    error = Replace();
    replaced = true;
  }
  Finish(change, error, replaced, counter_.fsyncs - fsyncsBefore);
}

// The lock is taken on the first write, not at load: a run that only reads leaves nothing behind.
bool StoreWriter::TakeLock() {
  if (lock_.state() == SaveDirLock::State::Held) return true;
  if (lock_.state() == SaveDirLock::State::HeldElsewhere) return false;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (lock_.Acquire(WithSuffix(file_, ".lock")) != SaveDirLock::State::Held) return false;
  // Holding the lock, no other writer can be using a temporary file: what is left came from a killed run.
  RemoveStaleTemporaries(file_);
  RemoveStaleTemporaries(backup_);
  return true;
}

// The backup is rotated exactly like the main file, never truncated in place: whatever moment a crash
// hits, each of the two names holds a whole store.
std::optional<std::string> StoreWriter::Replace() {
  if (diskGood_) {
    if (auto error = ReplaceFile(backup_, onDisk_, counter_)) return "cannot keep the backup: " + *error;
  }
  if (auto error = ReplaceFile(file_, writing_, counter_)) return error;
  onDisk_.swap(writing_);
  diskGood_ = true;
  return SyncDirectory(dir_, counter_);
}

void StoreWriter::Finish(uint64_t change, const std::optional<std::string>& error, bool replaced,
                         long fsyncs) {
  std::lock_guard lock(mutex_);
  status_.fsyncs += fsyncs;
  status_.lockedOut = lock_.state() == SaveDirLock::State::HeldElsewhere;
  status_.failing = error.has_value();
  if (error) {
    ++status_.failures;
    if (!error->empty()) status_.lastError = *error;
  } else {
    status_.writes += replaced ? 1 : 0;
    status_.savedChange = change;
  }
  attempts_.fetch_add(1, std::memory_order_release);
}

}  // namespace platform
