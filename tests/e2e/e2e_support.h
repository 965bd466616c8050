#pragma once
// Runs hoprace as a separate process and reads what it left behind.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output (the trace with --trace -)
  std::string err;
  /// The trace lines, parsed.
  std::vector<nlohmann::json> Trace() const;
  /// Trace lines of one event.
  std::vector<nlohmann::json> Events(const std::string& name) const;
};

/// Runs the executable with these arguments (each passed as one word).
RunResult RunGame(const std::vector<std::string>& args);

/// A fresh, empty directory for one test.
std::filesystem::path FreshDir(const std::string& name);
/// A copy of the shipped assets that a test may change.
std::filesystem::path CopyOfAssets(const std::string& name);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
nlohmann::json ReadJson(const std::filesystem::path& file);

/// An input script that taps an object at each of these times.
std::string TapsEvery(const std::string& object, double first, double step, int count);

}  // namespace e2e
