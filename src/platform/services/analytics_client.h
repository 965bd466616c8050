#pragma once
// The analytics service client. Events go to a durable queue file, one JSON object a line, appended and
// flushed per event; whatever uploads them reads that file.

#include <filesystem>
#include <string_view>

namespace platform {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };

/// "Start", "Complete" or "Fail"; empty for a value outside the enumeration.
std::string_view ProgressionStatusName(ProgressionStatus status);

class AnalyticsClient {
 public:
  /// Queues into queueFile (its directory is created on the first event).
  explicit AnalyticsClient(std::filesystem::path queueFile);

  /// Starts the service; counts the calls.
  void Initialize() { ++initializeCount_; }
  /// True once Initialize has been called.
  bool initialized() const { return initializeCount_ > 0; }
  /// How many times Initialize has been called.
  int initializeCount() const { return initializeCount_; }

  /// Queues {"status": ..., "version": first, "level": second}. Works before Initialize too; a failed
  /// write warns and drops the event.
  void SendProgression(ProgressionStatus status, std::string_view first, std::string_view second);

  const std::filesystem::path& queueFile() const { return queueFile_; }

 private:
  std::filesystem::path queueFile_;
  int initializeCount_ = 0;
};

}  // namespace platform
