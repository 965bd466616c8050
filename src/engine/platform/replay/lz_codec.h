#pragma once
// A small lossless codec of our own for the bytes a link carries: LZ77 over a 64 KB window, the
// output's length first, then literal runs and back references as varints. It is here rather than in
// the page's script so that the desktop and the browser make and read the same bytes, and its reader
// is tested beside the rest; zlib is not among the web build's libraries.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string LzCompress(std::string_view raw);
/// Nothing for bytes that are not a whole stream of this codec, or that would grow past maxBytes.
std::optional<std::string> LzDecompress(std::string_view packed, size_t maxBytes);

/// RFC 4648's URL alphabet, without padding.
std::string Base64UrlEncode(std::string_view bytes);
/// Nothing for a character outside the alphabet, a length no encoding has, or stray low bits.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace platform
