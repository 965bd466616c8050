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

/// A copy of the shipped assets in which every level is the first one with a rival that dawdles, so
/// that scripted taps win each of them.
std::filesystem::path EasyAssets(const std::string& name);
/// Hops to the finish, then presses the cleared panel's button, for `seconds`; taps on hidden objects
/// are skipped.
std::string WinningScript(double seconds);

/// The executable running headless as a child process, its standard output dropped and its standard
/// error in FILE; for runs that are killed, stopped or overlap.
class GameProcess {
 public:
  GameProcess(const std::vector<std::string>& args, const std::filesystem::path& stderrFile);
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  /// Waits for the end of the run; returns its exit code, or -1 when it did not exit.
  int Wait();
  /// Sends a signal without waiting (SIGSTOP, SIGCONT); true when it was delivered.
  bool Signal(int signal);
  /// Kills it now unless it ended first; returns true when the kill landed.
  bool Kill();

 private:
  int pid_ = -1;
};

}  // namespace e2e
