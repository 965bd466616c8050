/*
 * Appends progression events to a local queue file, one line each. SendProgression turns the
 * status into its name, traces the event when tracing is on, then builds the line and hands it to
 * Append. No file stays open between events, and a failure comes back as text that ends up in a
 * warning.
 */
#include "platform/services/analytics_client.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace platform {
namespace {

// Dumping a JSON string adds the quotes and escapes, so a"b becomes "a\"b". Invalid UTF-8 is
// replaced, where the default handler would throw.
std::string Quoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The queue's line layout is fixed: these keys, in this order, with this spacing.
std::string QueueLine(std::string_view status, std::string_view version, std::string_view level) {
  return "{\"status\": " + Quoted(status) + ", \"version\": " + Quoted(version) +
         ", \"level\": " + Quoted(level) + "}\n";
}

// Returns what failed, or an empty string.
std::string Append(const std::filesystem::path& file, const std::string& line) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return "cannot create the directory: " + ec.message();
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (!out) return std::string("cannot open: ") + std::strerror(errno);
  bool ok = std::fwrite(line.data(), 1, line.size(), out) == line.size() && std::fflush(out) == 0;
  // The text is built before fclose, which may change errno.
  std::string error = ok ? "" : std::string("cannot write: ") + std::strerror(errno);
  // Checked because buffered data can still fail at close; an earlier write error is kept instead.
  if (std::fclose(out) != 0 && ok) error = std::string("cannot close: ") + std::strerror(errno);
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

AnalyticsClient::AnalyticsClient(std::filesystem::path queueFile) : queueFile_(std::move(queueFile)) {}

void AnalyticsClient::SendProgression(ProgressionStatus status, std::string_view first,
                                      std::string_view second) {
  std::string_view name = ProgressionStatusName(status);
  if (name.empty()) {
    Warning("analytics: unknown progression status " + std::to_string(static_cast<int>(status)) +
            "; event dropped");
    return;
  }
  // Traced before the write, so the trace shows the event even when the append then fails.
  if (Trace::On()) {
    Trace::Emit(
        "analytics",
        {{"status", std::string(name)}, {"version", std::string(first)}, {"level", std::string(second)}});
  }
  std::string error = Append(queueFile_, QueueLine(name, first, second));
  if (!error.empty()) Warning(queueFile_.string() + ": analytics event dropped (" + error + ")");
}

}  // namespace platform
