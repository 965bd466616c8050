/*
 * Reads timed input lines into a list of events and throws InputScriptError at the first line that
 * breaks a rule. Load reads a file within a size limit and hands its text to Parse, which cuts
 * lines, drops comments and gives the words to a LineParser. Events must come in time order; equal
 * times are allowed and keep the order of the file.
 */
#include "platform/input/input_script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/content/bounded_read.h"
#include "platform/content/quoted.h"

namespace platform {
namespace {

struct ActionForm {
  std::string_view name;
  InputAction action;
  const char* arguments;
  size_t count;
};

// Gives both the lookup and the argument count. Event reads any action other than TapObject and
// Key as a point, so a row with other arguments needs a branch there, and FormOf's message lists
// the names by hand.
constexpr ActionForm kActions[] = {
    {"down", InputAction::Down, "X Y", 2},
    {"up", InputAction::Up, "X Y", 2},
    {"move", InputAction::Move, "X Y", 2},
    {"tap", InputAction::Tap, "X Y", 2},
    {"tap-object", InputAction::TapObject, "NAME", 1},
    {"key", InputAction::Key, "NAME", 1},
};

// Counting the carriage return as space lets files with CRLF line ends parse alike.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into the line and hold only as long as its text does.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsSpace(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

class LineParser {
 public:
  LineParser(const std::string& file, int line) : file_(file), line_(line) {}

  [[noreturn]] void Fail(const std::string& message) const {
    throw InputScriptError(fmt::format("{}:{}: {}", file_, line_, message));
  }

  double Number(std::string_view word, const char* what) const {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked too: "1.5x"
    // stops at the x and fails.
    if (ec != std::errc() || end != word.data() + word.size()) {
      Fail(fmt::format("{} {} is not a number", what, Quoted(word)));
    }
    // from_chars accepts "inf" and "nan", which would upset the time order and the points.
    if (!std::isfinite(value)) Fail(fmt::format("{} {} is not a finite number", what, Quoted(word)));
    return value;
  }

  // Needs at least one word; Parse skips lines without any.
  InputEvent Event(const std::vector<std::string_view>& words) const {
    InputEvent e;
    e.line = line_;
    e.time = Number(words[0], "time");
    if (e.time < 0) Fail(fmt::format("time {} is negative", Clipped(words[0])));
    if (words.size() < 2) Fail("expected TIME ACTION ARGS, got only a time");
    const ActionForm& form = FormOf(words[1]);
    e.action = form.action;
    // Must come before words[2] and words[3] are read. "1.5 tap 10" has 3 words, so 1 argument
    // against the 2 that tap needs, and fails here.
    if (words.size() - 2 != form.count) {
      Fail(fmt::format("{} expects {} ({}), got {} argument{}", form.name, form.arguments,
                       form.count == 1 ? "1 argument" : "2 arguments", words.size() - 2,
                       words.size() - 2 == 1 ? "" : "s"));
    }
    if (e.action == InputAction::TapObject) {
      e.objectName = std::string(words[2]);
    } else if (e.action == InputAction::Key) {
      if (words[2] != "m" && words[2] != "M")
        Fail(fmt::format("unknown key {} (expected m)", Quoted(words[2])));
      e.objectName.assign(1, 'm');  // not = "m": GCC 12 at -O2 reports a false stringop-overflow
    } else {
      e.point = {static_cast<float>(Number(words[2], "X")), static_cast<float>(Number(words[3], "Y"))};
    }
    return e;
  }

 private:
  const ActionForm& FormOf(std::string_view name) const {
    for (const ActionForm& form : kActions) {
      if (form.name == name) return form;
    }
    Fail(fmt::format("unknown action {} (expected down, up, move, tap, tap-object or key)", Quoted(name)));
  }

  // A reference, so the file name must outlive the parser.
  const std::string& file_;
  int line_;
};

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string fileName) {
  InputScript script;
  script.fileName_ = std::move(fileName);
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line feed; emptying text then ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    // Measured before the comment is cut off, so comments count towards the limit.
    if (line.size() > kMaxLineBytes)
      LineParser(script.fileName_, lineNumber)
          .Fail(fmt::format("line longer than the limit of {} bytes", kMaxLineBytes));
    // Cuts at the first # anywhere, so an object name cannot contain one. Without a #, find gives
    // npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words = SplitWords(line);
    if (words.empty()) continue;
    LineParser parser(script.fileName_, lineNumber);
    InputEvent event = parser.Event(words);
    if (!script.events_.empty() && event.time < script.events_.back().time) {
      parser.Fail(fmt::format("time {} is before the previous event's time {}", Clipped(words[0]),
                              script.events_.back().time));
    }
    script.events_.push_back(std::move(event));
  }
  return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  // The size limit holds for files only; Parse itself limits just the length of each line.
  BoundedRead read = ReadAtMost(file, kMaxBytes);
  if (read.status == BoundedRead::Status::TooLarge)
    throw InputScriptError(fmt::format("{}: larger than the limit of {} bytes", file.string(), kMaxBytes));
  if (read.status != BoundedRead::Status::Ok) throw InputScriptError(file.string() + ": cannot open");
  return Parse(read.text, file.string());
}

}  // namespace platform
