#pragma once
// Reading and writing the text of settings.json: a flat JSON object of 32-bit integers.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using SettingsValues = std::map<std::string, int32_t, std::less<>>;

/// A settings file larger than this is damaged: ours hold a handful of keys.
inline constexpr size_t kMaxSettingsBytes = size_t{1} << 20;

/// Parses the text of a settings file into out. Returns what is wrong with it (a short line that quotes
/// at most a few dozen characters of the text), or nothing when it is a good store. Never throws, and
/// stops at the first value that is not a 32-bit integer, however deep or long the rest is.
std::optional<std::string> ParseSettings(std::string_view text, SettingsValues& out);

/// The canonical text of a store: keys in order, compact, one line, ending in a newline.
void SerializeSettings(const SettingsValues& values, std::string& out);
/// What one key and its value add to that text, the comma before it aside; and what the value alone
/// takes. A store adds these up to refuse a change before its text would pass kMaxSettingsBytes.
size_t SerializedEntryBytes(std::string_view key, int32_t value);
size_t SerializedValueBytes(int32_t value);

struct SettingsRead {
  enum class Kind { Missing, Bad, Good };
  Kind kind = Kind::Missing;
  SettingsValues values;
  std::string text;     // the bytes read, when Good
  std::string problem;  // when Bad
};

/// Reads and parses a settings file; a missing file is Missing, anything else that is not a good
/// store (unreadable, not a regular file, too large, damaged) is Bad with the reason.
SettingsRead ReadSettingsFile(const std::filesystem::path& file);

}  // namespace platform
