#pragma once
// The settings store's disk writer: a thread that turns each snapshot it is handed into one crash-safe
// replace of settings.json (the previous version kept as settings.json.bak), so that no frame waits on
// the disk. Snapshots handed over while a write runs are coalesced: only the newest is written.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/coalescing_worker.h"
#include "platform/store/durable_file.h"

namespace platform {

/// What the writer has done so far. Read after WaitIdle it is settled.
struct StoreStatus {
  uint64_t savedChange = 0;  // the newest change that is on disk
  long writes = 0;           // replaces done
  long failures = 0;         // write attempts that failed
  long fsyncs = 0;           // disk flushes, files and directory
  bool failing = false;      // the newest attempt failed
  bool lockedOut = false;    // another running game holds the save directory: this one writes nothing
  std::string lastError;     // why the newest failed attempt failed
  long backupFailures = 0;   // saves that went through without replacing the backup
  std::string backupError;   // why the newest of those could not replace it
};

class StoreWriter {
 public:
  /// file: settings.json. onDisk: its text when it holds a good store (it becomes the backup on the
  /// first write), else empty. cannotSave: when not empty, why every write fails (the directory is not
  /// ours to write: it could not be locked).
  StoreWriter(std::filesystem::path file, std::string onDisk, std::string cannotSave = {});
  /// Finishes what was handed over, then stops.
  ~StoreWriter() = default;
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  /// Hands over the text of the whole store, holding every change up to number change. Swaps buffers
  /// with the caller, so neither side allocates once the buffers have grown. Never waits on the disk.
  void Submit(std::string& snapshot, uint64_t change);
  /// Starts the thread before the first snapshot needs it.
  void Start() { worker_.Start(); }
  /// Blocks until everything handed over is written or has failed.
  void WaitIdle() { worker_.Wait(); }
  StoreStatus status() const;
  /// Bumped after every write attempt: a cheap way to notice news without taking the lock.
  uint64_t attempts() const { return attempts_.load(std::memory_order_acquire); }

 private:
  void WriteNewest();
  std::optional<std::string> Replace(std::string& backupError);
  void Finish(uint64_t change, const std::optional<std::string>& error, const std::string& backupError,
              bool replaced, long fsyncs);

  const std::filesystem::path file_;
  const std::filesystem::path backup_;
  const std::filesystem::path dir_;
  mutable std::mutex mutex_;
  std::string pending_;
  uint64_t pendingChange_ = 0;
  bool hasPending_ = false;
  StoreStatus status_;
  std::atomic<uint64_t> attempts_{0};

  // Owned by the writer thread once it runs.
  std::string writing_;
  std::string onDisk_;
  bool diskGood_;
  const std::string cannotSave_;
  FlushCounter counter_;

  CoalescingWorker worker_;  // last: its thread stops before the members it uses go
};

}  // namespace platform
