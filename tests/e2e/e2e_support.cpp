/*
 * Runs the game as a child process in two ways and prepares the files such runs read. RunGame goes
 * through the shell, blocks until the run ends and returns its output, which RunResult then parses
 * into trace events. GameProcess forks and executes directly, so the caller holds the child's pid
 * and can signal or kill it midway. The remaining helpers make scratch directories, altered asset
 * copies and timed tap scripts.
 */
#include "e2e_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

// Closes the quote, adds an escaped one and reopens it, as single quotes allow no escape inside:
// it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::vector<nlohmann::json> RunResult::Trace() const {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  // Lines not starting with a brace are skipped as ordinary output; a malformed line that does
  // start with one makes parse throw.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::vector<nlohmann::json> RunResult::Events(const std::string& name) const {
  std::vector<nlohmann::json> found;
  for (auto& line : Trace())
    if (line["event"] == name) found.push_back(line);
  return found;
}

RunResult RunGame(const std::vector<std::string>& args) {
  std::filesystem::path errFile = FreshDir("stderr") / "err.txt";
  std::string cmd = Quote(HOPRACE_EXE);
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " 2>" + Quote(errFile.string());
  RunResult r;
  FILE* pipe = popen(cmd.c_str(), "r");
  char buffer[4096];
  // Reads to end of file before pclose, so a long trace cannot fill the pipe and stall the run.
  // Errors go to a file, leaving one stream to drain.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadFile(errFile);
  return r;
}

std::filesystem::path FreshDir(const std::string& name) {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("hoprace-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
  // The pid and counter keep names apart within and between live processes; this clears leftovers
  // of an earlier process with the same pid.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path CopyOfAssets(const std::string& name) {
  auto dir = FreshDir(name) / "assets";
  std::filesystem::copy(HOPRACE_ASSETS, dir, std::filesystem::copy_options::recursive);
  return dir;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

nlohmann::json ReadJson(const std::filesystem::path& file) { return nlohmann::json::parse(ReadFile(file)); }

std::string TapsEvery(const std::string& object, double first, double step, int count) {
  std::string script;
  for (int i = 0; i < count; ++i) script += std::to_string(first + i * step) + " tap-object " + object + "\n";
  return script;
}

std::filesystem::path EasyAssets(const std::string& name) {
  std::filesystem::path assets = CopyOfAssets(name);
  nlohmann::json level = ReadJson(assets / "levels/level01.json");
  level["fields"]["minMoveDelay"] = 20.0;
  level["fields"]["maxMoveDelay"] = 20.0;
  // Overwrites each level file under its own name, so lookups by name still work but yield the
  // first level's content.
  for (const auto& entry : std::filesystem::directory_iterator(assets / "levels"))
    WriteFile(entry.path(), level.dump(1));
  return assets;
}

std::string WinningScript(double seconds) {
  std::string script;
  // Even steps jump, odd ones press Next: for 1 second, i runs 0 to 3, giving taps at 0.6, 0.9,
  // 1.2 and 1.5.
  for (int i = 0; i * 0.3 < seconds; ++i)
    script +=
        std::to_string(0.6 + i * 0.3) + (i % 2 ? " tap-object NextButton\n" : " tap-object JumpButton3\n");
  return script;
}

GameProcess::GameProcess(const std::vector<std::string>& args, const std::filesystem::path& stderrFile) {
  std::vector<std::string> argv = {HOPRACE_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  const std::string err = stderrFile.string();
  pid_ = fork();
  if (pid_ == 0) {
    int null = open("/dev/null", O_WRONLY);
    int log = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(null, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    std::vector<char*> pointers;
    // The pointers refer into argv's strings, which must stay unchanged until execv.
    for (auto& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    execv(pointers[0], pointers.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // test process.
    _exit(127);
  }
}

int GameProcess::Wait() {
  int status = 0;
  waitpid(pid_, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool GameProcess::Signal(int signal) { return kill(pid_, signal) == 0; }

bool GameProcess::Kill() {
  const bool killed = kill(pid_, SIGKILL) == 0;
  int status = 0;
  waitpid(pid_, &status, 0);
  // kill also succeeds on a child that has ended but was not yet waited for, so the wait status
  // decides whether a signal ended it.
  return killed && WIFSIGNALED(status);
}

}  // namespace e2e
