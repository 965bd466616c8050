#pragma once
// Reads the JSON of a content file, stricter than JSON itself: within ContentLimits, no duplicate keys
// and no NUL bytes (content is text we write ourselves; a second key or a NUL hides what follows).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The parsed file; `file` names it in errors. Throws ContentError.
nlohmann::json ReadContentJson(const std::filesystem::path& path, const std::string& file);
/// The same checks on text already read (all but the file size).
nlohmann::json ParseContentJson(std::string_view text, const std::string& file);
/// A JSON pointer (RFC 6901) for messages; each token is clipped and escaped.
std::string JsonPointer(const std::vector<std::string>& tokens);
/// The message of a nlohmann exception without its "[json.exception...]" prefix, quoted input clipped.
std::string JsonErrorMessage(const std::string& what);

}  // namespace platform
