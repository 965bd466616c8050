#include "platform/store/store_writer.h"

namespace platform {

namespace fs = std::filesystem;

StoreWriter::StoreWriter(fs::path file, std::string onDisk, std::string cannotSave)
    : file_(std::move(file)),
      backup_(WithSuffix(file_, ".bak")),
      dir_(file_.parent_path()),
      onDisk_(std::move(onDisk)),
      diskGood_(!onDisk_.empty()),
      cannotSave_(std::move(cannotSave)),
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
  std::string backupError;
  bool replaced = false;
  if (!cannotSave_.empty()) {
    error = cannotSave_;
  } else if (!diskGood_ || writing_ != onDisk_) {
    error = Replace(backupError);
    replaced = true;
  }
  Finish(change, error, backupError, replaced, counter_.fsyncs - fsyncsBefore);
}

// The backup is rotated exactly like the main file, never truncated in place: whatever moment a crash
// hits, each of the two names holds a whole store. A backup that cannot be replaced (a directory in its
// place) is reported, and the save goes on: the backup is a spare, the main file is the progress.
std::optional<std::string> StoreWriter::Replace(std::string& backupError) {
  if (diskGood_) {
    if (auto error = ReplaceFile(backup_, onDisk_, counter_)) backupError = *error;
  }
  if (auto error = ReplaceFile(file_, writing_, counter_)) return error;
  onDisk_.swap(writing_);
  diskGood_ = true;
  return SyncDirectory(dir_, counter_);
}

void StoreWriter::Finish(uint64_t change, const std::optional<std::string>& error,
                         const std::string& backupError, bool replaced, long fsyncs) {
  std::lock_guard lock(mutex_);
  status_.fsyncs += fsyncs;
  status_.failing = error.has_value();
  if (!error && !backupError.empty()) {  // a save that failed says so on its own
    ++status_.backupFailures;
    status_.backupError = backupError;
  }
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
