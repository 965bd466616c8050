/*
 * Loads, checks and rewrites a small JSON file of integers with a backup beside it. Reading sorts
 * a file into missing, unreadable, damaged or good, and Load picks the main file's values, else
 * the backup's, else none. Lookups use the map in memory, while each SetInt writes the whole map
 * out through a flushed temporary file that is renamed over the old one. fileGood_ links the two
 * sides: it decides whether the file on disk may replace the backup.
 */
#include "platform/store/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int32_t, std::less<>>;

// Use values only when kind is Good: a Damaged result may still hold the entries parsed before the
// bad one. The problem text is set for Unreadable and Damaged.
struct ReadResult {
  enum class Kind { Missing, Unreadable, Damaged, Good };
  Kind kind = Kind::Missing;
  Values values;
  std::string problem;
};

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Builds a JSON Pointer for the warning, in which ~ and / inside a key must be escaped: a/b gives
// /a~1b.
std::string PointerTo(const std::string& key) {
  std::string out = "/";
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

// Keeps a long or nested value from flooding the warning: at most 40 bytes, then three dots.
std::string Shorten(std::string text) {
  constexpr size_t kMax = 40;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return text;
}

// Returns what is wrong with the text, or nothing when it is a good store.
std::optional<std::string> ParseValues(const std::string& text, Values& out) {
  if (text.empty()) return "empty file";
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return "not valid JSON (error at byte " + std::to_string(e.byte) + ")";
  }
  if (!doc.is_object()) return std::string("expected a JSON object, got ") + doc.type_name();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const nlohmann::json& v = it.value();
    // Unsigned goes first because is_number_integer is true for it as well: 18446744073709551615
    // read as int64_t would turn into -1 and pass the range check. Floating-point numbers are
    // refused, even 3.0.
    bool fits = v.is_number_unsigned()  ? v.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                : v.is_number_integer() ? v.get<int64_t>() >= kMin && v.get<int64_t>() <= kMax
                                        : false;
    if (!fits) {
      return PointerTo(it.key()) + ": expected a 32-bit integer, got " +
             Shorten(v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    out[it.key()] = static_cast<int32_t>(v.get<int64_t>());
  }
  return std::nullopt;
}

ReadResult ReadSettings(const fs::path& file) {
  ReadResult r;
  std::error_code ec;
  fs::file_status st = fs::status(file, ec);
  // Tested before ec, since a missing file may set ec too and must not count as unreadable.
  if (st.type() == fs::file_type::not_found) return r;
  // Holds until the content has been read. Load moves only damaged files aside, so one that could
  // not be read stays in place.
  r.kind = ReadResult::Kind::Unreadable;
  if (ec || st.type() != fs::file_type::regular) {
    r.problem = "not a readable file";
    return r;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  // An empty file sets the fail bit on text, not on in, so it goes on to ParseValues and counts as
  // damaged.
  text << in.rdbuf();
  if (!in) {
    r.problem = "cannot read it";
    return r;
  }
  std::optional<std::string> problem = ParseValues(text.str(), r.values);
  r.kind = problem ? ReadResult::Kind::Damaged : ReadResult::Kind::Good;
  if (problem) r.problem = *problem;
  return r;
}

// Keys come out in the map's sorted order, so equal values give equal text, such as {"a": 1, "b":
// 2}.
std::string Serialize(const Values& values) {
  std::string out = "{";
  for (const auto& [key, value] : values) {
    if (out.size() > 1) out += ", ";
    out += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += ": " + std::to_string(value);
  }
  out += "}\n";
  return out;
}

// Call it straight after the failing call, before another one changes errno.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// write may take only part of the data, so each round continues at done. An interrupted call is
// repeated; a zero result counts as failure, or the loop might never end.
bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes the data to a new file and flushes it to disk; returns what failed, or nothing.
std::optional<std::string> WriteDurable(const fs::path& file, const std::string& data) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Errno("cannot create the temporary file");
  // The flush has to precede the caller's rename, or a power cut could leave the final name on
  // incomplete content.
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  std::string error = ok ? "" : Errno("cannot write the temporary file");
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Errno("cannot close the temporary file");
  }
  if (ok) return std::nullopt;
  ::unlink(file.c_str());
  return error;
}

// Makes a rename in the directory survive a power cut.
void SyncDirectory(const fs::path& dir) {
  // Failures are ignored here, as the new file is already in place by then.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// file_ is built from dir_, which relies on dir_ being declared first. An empty saveDir means the
// current directory.
SettingsStore::SettingsStore(std::filesystem::path saveDir)
    : dir_(saveDir.empty() ? fs::path(".") : std::move(saveDir)), file_(dir_ / "settings.json") {
  Load();
}

// Sets fileGood_ only when the main file itself is good. After a fallback it stays false, so the
// next Write does not copy anything over the backup that supplied the values.
void SettingsStore::Load() {
  ReadResult main = ReadSettings(file_);
  if (main.kind == ReadResult::Kind::Good) {
    values_ = std::move(main.values);
    fileGood_ = true;
    return;
  }
  const fs::path bakFile = WithSuffix(file_, ".bak");
  ReadResult bak = ReadSettings(bakFile);
  // A run that ended between moving a damaged file aside and the next write leaves only the backup.
  if (main.kind == ReadResult::Kind::Missing) {
    // Without a good backup either, the store starts empty and gives no warning, as on a first
    // run.
    if (bak.kind != ReadResult::Kind::Good) return;
    values_ = std::move(bak.values);
    Warning(file_.string() + ": missing; using the values of " + bakFile.string());
    return;
  }
  std::string message = file_.string() + ": " + main.problem;
  if (main.kind == ReadResult::Kind::Damaged) {
    std::error_code ec;
    fs::rename(file_, WithSuffix(file_, ".damaged"), ec);
    message +=
        ec ? "; could not move it aside (" + ec.message() + ")" : "; moved aside as settings.json.damaged";
  }
  if (bak.kind == ReadResult::Kind::Good) {
    values_ = std::move(bak.values);
    message += "; using the values of " + bakFile.string();
  } else {
    message += bak.kind == ReadResult::Kind::Missing
                   ? "; no backup, starting empty"
                   : "; the backup is unusable too (" + bak.problem + "), starting empty";
  }
  Warning(message);
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::SetInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
  it->second = value;
  if (Trace::On()) Trace::Emit("store_write", {{"key", std::string(key)}, {"value", value}});
  Write();
}

void SettingsStore::Write() {
  std::optional<std::string> error;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) error = "cannot create the directory: " + ec.message();
  // Only a file that loaded or was written by us is worth keeping; a damaged one was moved aside.
  if (!error && fileGood_ && fs::exists(file_, ec)) {
    fs::copy_file(file_, WithSuffix(file_, ".bak"), fs::copy_options::overwrite_existing, ec);
    if (ec) error = "cannot keep the backup: " + ec.message();
  }
  const fs::path temp = WithSuffix(file_, ".tmp");
  if (!error) error = WriteDurable(temp, Serialize(values_));
  if (!error) {
    // The temporary file lies in the same directory, so the rename replaces the target in one
    // step.
    fs::rename(temp, file_, ec);
    if (ec) {
      error = "cannot replace the file: " + ec.message();
      fs::remove(temp, ec);
    }
  }
  if (error) {
    if (!writeFailureWarned_)
      Warning(file_.string() + ": not saved (" + *error + "); keeping the values in memory");
    // A successful write clears this again, so a new failure after a recovery warns once more.
    writeFailureWarned_ = true;
    return;
  }
  SyncDirectory(dir_);
  fileGood_ = true;
  writeFailureWarned_ = false;
}

}  // namespace platform
