#pragma once
// The analytics service client. Events go to a durable queue file (mode 0600, never written through a
// link), one JSON object a line; whatever uploads them reads that file (ReadQueue). Each event is
// appended whole at once, so the file is readable at once, and flushed to disk off the frame's thread. The queue only ever holds whole lines: an append
// that fails part-way (a full disk) is cut back, and a torn tail left by a crash is cut before the next.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CoalescingWorker;

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

/// "Start", "Complete" or "Fail"; empty for a value outside the enumeration.
std::string_view ProgressionStatusName(ProgressionStatus status);

class AnalyticsClient {
 public:
  /// Queues into queueFile (its directory is created on the first event).
  explicit AnalyticsClient(std::filesystem::path queueFile);
  /// Waits for the last flush to disk.
  ~AnalyticsClient();
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  /// Starts the service; counts the calls.
  void Initialize() { ++initializeCount_; }
  /// True once Initialize has been called.
  bool initialized() const { return initializeCount_ > 0; }
  /// How many times Initialize has been called.
  int initializeCount() const { return initializeCount_; }

  /// Queues {"status": ..., "version": first, "level": second}. Works before Initialize too; a failed
  /// write drops the event, leaving the queue as it was, and warns once until a write goes through.
  void SendProgression(ProgressionStatus status, std::string_view first, std::string_view second);
  /// Waits until every queued event is on disk; for exit and tests, never a frame.
  void Flush();
  /// Disk flushes of the queue done so far.
  long syncs() const;

  const std::filesystem::path& queueFile() const { return queueFile_; }

  /// The whole lines of a queue file, without their newlines; a torn last line is skipped.
  static std::vector<std::string> ReadQueue(const std::filesystem::path& queueFile);

 private:
  void Sync();
  void ReportSyncFailure();

  std::filesystem::path queueFile_;
  int initializeCount_ = 0;
  bool appendFailing_ = false;
  mutable std::mutex syncMutex_;
  long syncs_ = 0;
  std::string syncError_;
  bool dirSynced_ = false;                    // the worker's own
  std::unique_ptr<CoalescingWorker> syncer_;  // last: its thread stops before the members it uses go
};

}  // namespace platform
