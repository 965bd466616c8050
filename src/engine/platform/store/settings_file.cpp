/*
 * Turns the bytes of a settings file into a map of 32-bit integers and back. Reading goes from an
 * opened descriptor through a size-capped read into a streaming JSON parse, whose callbacks fill a
 * scratch map that is handed over only if the whole text is accepted. Writing builds the text by
 * hand, and the byte-counting functions share its key and number formatting, so SettingsStore can
 * keep a running size without serializing again.
 */
#include "platform/store/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/content/json_reader.h"
#include "platform/content/quoted.h"

namespace platform {
namespace {

// Accepts exactly one flat object of integers. Each callback either takes the value or stops the parse
// with a reason, so nested or huge values are never built and never dumped.
class SettingsSax {
 public:
  using json = nlohmann::json;
  explicit SettingsSax(SettingsValues& out) : out_(out) {}

  bool null() { return NotAnInteger("null"); }
  bool boolean(bool value) { return NotAnInteger(value ? "true" : "false"); }
  bool number_integer(int64_t value) { return Integer(value >= kMin && value <= kMax, value); }
  bool number_unsigned(uint64_t value) {
    return Integer(value <= uint64_t{kMax}, static_cast<int64_t>(value));
  }
  bool number_float(double, const std::string& text) { return NotAnInteger(Clipped(text)); }
  bool string(std::string& value) { return NotAnInteger(Quoted(value)); }
  bool binary(json::binary_t&) { return NotAnInteger("binary data"); }
  // depth_ counts objects opened and is never lowered. The outer one sees 0 and passes; in
  // {"a":{}} the inner one sees 1 and is refused under key a.
  bool start_object(size_t) { return depth_++ == 0 || NotAnInteger("an object"); }
  bool end_object() { return true; }
  bool start_array(size_t) { return NotAnInteger("an array"); }
  bool end_array() { return true; }
  bool key(std::string& key) {
    key_ = std::move(key);
    return true;
  }
  // An out-of-range number is reported like any other wrong value, with its key; other errors give
  // only the byte position.
  bool parse_error(size_t byte, const std::string&, const nlohmann::detail::exception& e) {
    // 406: a number beyond double range, such as 1e999.
    if (e.id == 406) return NotAnInteger("a number out of range");
    problem_ = "not valid JSON (error at byte " + std::to_string(byte) + ")";
    return false;
  }

  const std::string& problem() const { return problem_; }

 private:
  static constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  static constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

  bool Integer(bool fits, int64_t value) {
    if (depth_ == 0) return TopLevel("number");
    if (!fits) return NotAnInteger(std::to_string(value));
    out_[key_] = static_cast<int32_t>(value);  // a repeated key keeps its last value
    return true;
  }
  bool NotAnInteger(std::string_view got) {
    if (depth_ == 0) return TopLevel(got);
    problem_ = JsonPointer({key_}) + ": expected a 32-bit integer, got " + std::string(got);
    return false;
  }
  // Reduces a value to its type name, since no key exists yet to report it under: "an array"
  // becomes "array", 12.5 becomes "number", and null stays as it is.
  bool TopLevel(std::string_view got) {
    if (got.starts_with("an ")) got.remove_prefix(3);
    if (got == "true" || got == "false") got = "boolean";
    if (got.starts_with("\"")) got = "string";
    if (got == "a number out of range" || std::isdigit(static_cast<unsigned char>(got[0])) || got[0] == '-')
      got = "number";
    problem_ = "expected a JSON object, got " + std::string(got);
    return false;
  }

  SettingsValues& out_;
  std::string key_;
  std::string problem_;
  int depth_ = 0;
};

std::string Errno(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

// Reads at most kMaxSettingsBytes + 1 bytes; returns what failed, or an empty string.
std::string ReadCapped(int fd, std::string& text) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Errno("cannot read it");
  // Checked on the open descriptor, so the answer holds for the very file that is read.
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (static_cast<uint64_t>(st.st_size) > kMaxSettingsBytes)
    return "larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
  // The spare byte exposes a file that grew after fstat: 1048576 bytes pass, a 1048577th is
  // refused below.
  text.resize(kMaxSettingsBytes + 1);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Errno("cannot read it");
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  text.resize(done);
  if (done > kMaxSettingsBytes) return "larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
  return "";
}

}  // namespace

std::optional<std::string> ParseSettings(std::string_view text, SettingsValues& out) {
  if (text.empty()) return "empty file";
  // Filled in place of out, which keeps its old contents when the parse stops halfway.
  SettingsValues values;
  SettingsSax sax(values);
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &sax)) return sax.problem();
  out = std::move(values);
  return std::nullopt;
}

namespace {

// Returns the key quoted and escaped. Invalid UTF-8 becomes the replacement character; the default
// handler would throw.
std::string JsonKey(std::string_view key) {
  return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Compact: spacing would let a store the reader accepts be written past what it accepts.
void SerializeSettings(const SettingsValues& values, std::string& out) {
  out.assign("{");
  // The longest value, -2147483648, takes 11 characters. to_chars adds no terminator, so its
  // returned pointer marks the end.
  char digits[16];
  for (const auto& [key, value] : values) {
    // Only the opening brace is there before the first entry, so it gets no comma. An empty map
    // gives {} and a newline.
    if (out.size() > 1) out += ',';
    out += JsonKey(key);
    out += ':';
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  }
  out += "}\n";
}

size_t SerializedValueBytes(int32_t value) {
  char digits[16];
  return static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
}

// The 1 is the colon: key ab with value 10 counts 4 + 1 + 2 = 7 bytes.
size_t SerializedEntryBytes(std::string_view key, int32_t value) {
  return JsonKey(key).size() + 1 + SerializedValueBytes(value);
}

SettingsRead ReadSettingsFile(const std::filesystem::path& file) {
  SettingsRead r;
  // Non-blocking, so that a FIFO planted under the name cannot hang the start.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return r;
  // Set early, so each return from here until the parse succeeds reports Bad.
  r.kind = SettingsRead::Kind::Bad;
  if (fd < 0) {
    r.problem = Errno("cannot open it");
    return r;
  }
  std::string text;
  r.problem = ReadCapped(fd, text);
  ::close(fd);
  if (!r.problem.empty()) return r;
  std::optional<std::string> problem = ParseSettings(text, r.values);
  if (problem) {
    r.problem = *problem;
    return r;
  }
  r.kind = SettingsRead::Kind::Good;
  // SettingsStore passes these bytes to StoreWriter, which compares new text with them and writes
  // them to the backup.
  r.text = std::move(text);
  return r;
}

}  // namespace platform
