#include "platform/services/analytics_client.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/core/coalescing_worker.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace platform {
namespace {

std::string Quoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The queue's line layout is fixed: these keys, in this order, with this spacing.
std::string QueueLine(std::string_view status, std::string_view version, std::string_view level) {
  return "{\"status\": " + Quoted(status) + ", \"version\": " + Quoted(version) +
         ", \"level\": " + Quoted(level) + "}\n";
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The offset just past the last newline at or before end, or 0.
off_t LastLineEnd(int fd, off_t end) {
  char chunk[4096];
  while (end > 0) {
    const off_t start = end > off_t{sizeof chunk} ? end - off_t{sizeof chunk} : 0;
    ssize_t n = ::pread(fd, chunk, static_cast<size_t>(end - start), start);
    if (n <= 0) return end;  // cannot tell: leave the file alone
    for (ssize_t i = n; i > 0; --i)
      if (chunk[i - 1] == '\n') return start + i;
    end = start;
  }
  return 0;
}

// Cuts a torn last line (a crash or a power cut in the middle of an append) so the next line starts on a
// line of its own; returns where the whole lines end.
off_t WholeLinesEnd(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return 0;
  const off_t end = LastLineEnd(fd, st.st_size);
  if (end != st.st_size && ::ftruncate(fd, end) != 0) return st.st_size;
  return end;
}

std::string SyncPath(const std::filesystem::path& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return Errno("cannot open for flushing");
  std::string error = ::fsync(fd) == 0 ? "" : Errno("cannot flush");
  ::close(fd);
  return error;
}

// The store's rules: a link planted under the name is replaced, never written through; a FIFO cannot
// hang the open; the file is the player's alone.
constexpr unsigned kQueueMode = 0600;

int OpenQueue(const std::filesystem::path& file) {
  constexpr int kFlags = O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = ::open(file.c_str(), kFlags, kQueueMode);
  if (fd < 0 && errno == ELOOP && ::unlink(file.c_str()) == 0) fd = ::open(file.c_str(), kFlags, kQueueMode);
  return fd;
}

// Returns what failed, or an empty string.
std::string Append(const std::filesystem::path& file, const std::string& line) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return "cannot create the directory: " + ec.message();
  int fd = OpenQueue(file);
  if (fd < 0) return Errno("cannot open");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return "not a regular file";
  }
  // A queue made by an older run may be readable by all.
  if ((st.st_mode & 07777) != kQueueMode) ::fchmod(fd, kQueueMode);
  const off_t whole = WholeLinesEnd(fd);
  std::string error;
  if (!WriteAll(fd, line)) {
    error = Errno("cannot write");
    // Never leave half a line for the next event to be glued to.
    if (::ftruncate(fd, whole) != 0) error += "; " + Errno("cannot cut it back");
  }
  if (::close(fd) != 0 && error.empty()) error = Errno("cannot close");
  return error;
}

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  return {};
}

AnalyticsClient::AnalyticsClient(std::filesystem::path queueFile)
    : queueFile_(std::move(queueFile)), syncer_(std::make_unique<CoalescingWorker>([this] { Sync(); })) {}

AnalyticsClient::~AnalyticsClient() { Flush(); }

void AnalyticsClient::SendProgression(ProgressionStatus status, std::string_view first,
                                      std::string_view second) {
  ReportSyncFailure();
  std::string_view name = ProgressionStatusName(status);
  if (name.empty()) {
    Warning("analytics: unknown progression status " + std::to_string(static_cast<int>(status)) +
            "; event dropped");
    return;
  }
  if (Trace::On()) {
    Trace::Emit(
        "analytics",
        {{"status", std::string(name)}, {"version", std::string(first)}, {"level", std::string(second)}});
  }
  std::string error = Append(queueFile_, QueueLine(name, first, second));
  if (!error.empty()) {
    // A full disk drops every event until there is room: one warning, not one per event.
    if (!appendFailing_) Warning(queueFile_.string() + ": analytics events dropped (" + error + ")");
    appendFailing_ = true;
    return;
  }
  appendFailing_ = false;
  // Every event, so at least each level end reaches the disk; the flush runs off this thread.
  syncer_->Ask();
}

void AnalyticsClient::Flush() {
  syncer_->Wait();
  ReportSyncFailure();
}

long AnalyticsClient::syncs() const {
  std::lock_guard lock(syncMutex_);
  return syncs_;
}

// On the worker's thread. The directory once too: the first event may have made the file.
void AnalyticsClient::Sync() {
  std::string error = SyncPath(queueFile_, O_RDONLY);
  const std::filesystem::path dir = queueFile_.has_parent_path() ? queueFile_.parent_path() : ".";
  if (error.empty() && !dirSynced_) error = SyncPath(dir, O_RDONLY | O_DIRECTORY);
  dirSynced_ = error.empty();
  std::lock_guard lock(syncMutex_);
  ++syncs_;
  if (!error.empty()) syncError_ = std::move(error);
}

// Warnings go out on the caller's thread, never from the worker's.
void AnalyticsClient::ReportSyncFailure() {
  std::string error;
  {
    std::lock_guard lock(syncMutex_);
    error = std::exchange(syncError_, std::string());
  }
  if (!error.empty()) Warning(queueFile_.string() + ": analytics queue not flushed to disk (" + error + ")");
}

std::vector<std::string> AnalyticsClient::ReadQueue(const std::filesystem::path& queueFile) {
  std::ifstream in(queueFile, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  // getline reports eof on a last line without its newline: that one is torn and skipped.
  while (std::getline(in, line) && !in.eof()) lines.push_back(line);
  return lines;
}

}  // namespace platform
