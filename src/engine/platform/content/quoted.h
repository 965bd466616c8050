#pragma once
// Input repeated in a message is cut short and has its control characters escaped, so that a hostile
// file can neither flood the log nor split a message across lines.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// How many bytes of quoted input a message keeps.
inline constexpr size_t kQuotedMax = 40;

/// text cut after `max` bytes (with "..." added), control characters, '"' and '\' escaped.
std::string Clipped(std::string_view text, size_t max = kQuotedMax);
/// Clipped(text) in double quotes.
std::string Quoted(std::string_view text);

}  // namespace platform
