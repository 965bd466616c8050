/*
 * Cuts text to a byte limit and then escapes what is kept, so the limit counts input bytes and the
 * result can be longer.
 */
#include "platform/content/quoted.h"

#include <fmt/format.h>

namespace platform {
namespace {

bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

void AppendEscaped(std::string& out, unsigned char c) {
  switch (c) {
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    default:
      // Bytes from 0x80 up pass through unchanged, which keeps multi-byte characters intact.
      if (c < 0x20 || c == 0x7F)
        out += fmt::format("\\x{:02x}", c);
      else
        out += static_cast<char>(c);
  }
}

}  // namespace

std::string Clipped(std::string_view text, size_t max) {
  // For "abc" plus a two-byte character and max 4, text[4] is a continuation byte, so keep drops
  // to 3 and the character goes whole.
  size_t keep = std::min(text.size(), max);
  // Never cut inside a UTF-8 sequence.
  while (keep < text.size() && keep > 0 && IsUtf8Continuation(static_cast<unsigned char>(text[keep]))) --keep;
  std::string out;
  out.reserve(keep + 8);
  for (size_t i = 0; i < keep; ++i) AppendEscaped(out, static_cast<unsigned char>(text[i]));
  if (keep < text.size()) out += "...";
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + Clipped(text) + "\""; }

}  // namespace platform
