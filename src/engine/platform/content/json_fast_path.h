#pragma once
// A reader for content that is already right, which is nearly all of it: one pass over the text, no
// token buffer, no callbacks. It declines anything it is not sure of (malformed text, a duplicate key,
// a limit reached, a number that does not fit, a byte-order mark) and the checked reader, which
// explains what is wrong, reads the text again. What it does accept it builds exactly as nlohmann does.

#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

/// True with `out` set when `text` is well-formed JSON within ContentLimits and without duplicate keys;
/// false, with `out` unspecified, otherwise.
bool ParseValidJson(std::string_view text, nlohmann::json& out);

}  // namespace platform
