/*
 * Parses JSON by recursive descent, with one cursor, p_, moving over the text while values are
 * built straight into their final place in the output. Value looks at one character and hands over
 * to the method for that kind, and Object and Array call Value again for what they hold. Each of
 * these starts on the first character of its value and, on success, leaves p_ just past it. The
 * first false ends the whole parse with no message, so a failing method need not restore p_ or the
 * output.
 */
#include "platform/content/json_fast_path.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/content/content_limits.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> kPlain = [] {
  // Bytes from 0x80 up stay false, which sends them from String to Utf8Sequence; control
  // characters stay false and are refused there. 0x7F is true, as JSON allows it unescaped.
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Recursive: the depth limit bounds the recursion long before the stack would.
class Reader {
 public:
  Reader(const char* begin, const char* end) : p_(begin), end_(end) {}

  bool Document(Json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    // Anything left after the value fails, so "1 2" is refused.
    return p_ == end_;
  }

 private:
  // Half of a generated file is indentation: runs of spaces are stepped over eight bytes at a time.
  void SkipSpace() {
    constexpr uint64_t kSpaces = 0x2020202020202020;
    for (;;) {
      if (end_ - p_ >= 8) {
        uint64_t word;
        std::memcpy(&word, p_, 8);
        // XOR leaves zero bytes where there were spaces. On a little-endian machine the first byte
        // of text is the lowest, so the trailing zero bits divided by 8 count the spaces: three
        // spaces and a quote leave 0x02 in byte 3, 25 zero bits, and p_ moves by 3. Elsewhere, and
        // within 8 bytes of the end, the single step below does the work.
        const uint64_t other = word ^ kSpaces;
        if (other == 0) {
          p_ += 8;
          continue;
        }
        if constexpr (std::endian::native == std::endian::little) p_ += std::countr_zero(other) / 8;
      }
      if (p_ == end_ || (*p_ != ' ' && *p_ != '\n' && *p_ != '\r' && *p_ != '\t')) return;
      ++p_;
    }
  }

  // `depth` counts the arrays and objects around the value.
  bool Value(Json& out, size_t depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth);
      case '[':
        return Array(out, depth);
      case '"':
        // Makes an empty string inside `out`, which String then fills directly, without a
        // temporary.
        out = Json::value_t::string;
        return String(out.get_ref<Json::string_t&>());
      case 't':
        out = true;
        return Word("true");
      case 'f':
        out = false;
        return Word("false");
      case 'n':
        // Nothing is assigned because `out` is already null: ParseValidJson resets the root, and
        // new members and array items start as null.
        return Word("null");
      default:
        // Takes every other character too; Number refuses what is neither a minus sign nor a
        // digit, including a stray ']' or the first byte of a byte-order mark.
        return Number(out);
    }
  }

  bool Object(Json& out, size_t depth) {
    // The outermost container has depth 0, so exactly kMaxJsonDepth levels are accepted, the same
    // count CheckedBuilder allows.
    if (depth >= ContentLimits::kMaxJsonDepth) return false;
    ++p_;
    out = Json::value_t::object;
    auto& members = out.get_ref<Json::object_t&>();
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      // Also reached after a comma, so {"a":1,} fails here.
      if (p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      // One lookup both finds a duplicate and makes the slot. The value is then built inside the
      // map, where the reference stays good while nested values are added.
      auto [member, made] = members.try_emplace(std::move(key));
      if (!made || !Value(member->second, depth + 1)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      SkipSpace();
    }
  }

  bool Array(Json& out, size_t depth) {
    if (depth >= ContentLimits::kMaxJsonDepth) return false;
    ++p_;
    out = Json::value_t::array;
    auto& items = out.get_ref<Json::array_t&>();
    SkipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    // Most arrays in content are vectors, quaternions and colours: one allocation, not three.
    items.reserve(4);
    for (;;) {
      // The reference to the new item holds during the recursion, since nested values grow their
      // own arrays and not this one. In [1,] Value meets the bracket and fails.
      if (!Value(items.emplace_back(), depth + 1)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_ != ',') return false;
      ++p_;
      SkipSpace();
    }
  }

  bool Word(std::string_view word) {
    // The length comes first, so memcmp cannot read past the end. What follows the word is left to
    // the caller: "truex" fails there on the x.
    if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return false;
    p_ += word.size();
    return true;
  }

  // From the opening quote; `s` is empty.
  bool String(std::string& s) {
    ++p_;
    // `run` marks the start of bytes not copied yet. Plain characters and UTF-8 sequences only
    // move p_, and the whole stretch is appended at the next backslash or at the closing quote.
    const char* run = p_;
    for (;;) {
      while (p_ != end_ && kPlain[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        s.append(run, p_);
        ++p_;
        return s.size() <= ContentLimits::kMaxStringBytes;
      }
      if (c == '\\') {
        s.append(run, p_);
        ++p_;
        if (!Escape(s)) return false;
        run = p_;
      } else if (c < 0x20 || !Utf8Sequence()) {
        return false;
      }
    }
  }

  // One UTF-8 sequence from a byte of 0x80 or more, as RFC 3629 allows them (no overlong forms, no
  // surrogates, nothing past U+10FFFF).
  bool Utf8Sequence() {
    const auto at = [&](size_t i) { return static_cast<unsigned char>(p_[i]); };
    const size_t left = static_cast<size_t>(end_ - p_);
    const auto in = [&](size_t i, unsigned lo, unsigned hi) {
      // The index is tested before the byte is read, so a sequence cut off by the end of the text
      // fails without reading beyond it.
      return i < left && at(i) >= lo && at(i) <= hi;
    };
    const unsigned lead = at(0);
    // Stays 0 for a lead byte no branch takes (0x80 to 0xC1, 0xF5 and up) or for a wrong
    // continuation, and 0 means refusal.
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
      length = in(1, 0x80, 0xBF) ? 2 : 0;
    else if (lead == 0xE0)
      length = in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if (lead == 0xED)
      length = in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if (lead >= 0xE1 && lead <= 0xEF)
      length = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if (lead == 0xF0)
      length = in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    else if (lead >= 0xF1 && lead <= 0xF3)
      length = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    else if (lead == 0xF4)
      length = in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    p_ += length;
    return length != 0;
  }

  bool Hex4(uint32_t& value) {
    if (end_ - p_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = *p_++;
      uint32_t digit;
      if (c >= '0' && c <= '9')
        digit = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        digit = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        digit = static_cast<uint32_t>(c - 'A' + 10);
      else
        return false;
      value = value << 4 | digit;
    }
    return true;
  }

  // After the backslash.
  bool Escape(std::string& s) {
    if (p_ == end_) return false;
    switch (*p_++) {
      case '"':
        s += '"';
        return true;
      case '\\':
        s += '\\';
        return true;
      case '/':
        s += '/';
        return true;
      case 'b':
        s += '\b';
        return true;
      case 'f':
        s += '\f';
        return true;
      case 'n':
        s += '\n';
        return true;
      case 'r':
        s += '\r';
        return true;
      case 't':
        s += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    uint32_t code;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate needs a high one before it
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low;
      if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
      p_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    // Encodes the code point as UTF-8, six bits to each continuation byte: 0xE9 becomes 0xC3 0xA9.
    // Surrogates cannot get this far, so the three-byte form never holds one.
    if (code < 0x80) {
      s += static_cast<char>(code);
    } else if (code < 0x800) {
      s += static_cast<char>(0xC0 | code >> 6);
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += static_cast<char>(0xE0 | code >> 12);
      s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | code >> 18);
      s += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      s += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // nlohmann's types: an integer without a sign is unsigned, with one signed, and one too large for
  // either a float; from_chars rounds as strtod does (correctly), and a float past the double range
  // or below it is left to the checked reader, which refuses the one and rounds the other as strtod.
  bool Number(Json& out) {
    // The text is scanned by JSON's grammar before it is converted, because from_chars alone would
    // also take forms such as "1." or "inf".
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    if (*p_ == '0') {
      // A leading zero ends the integer part: for "012" the scan stops after the 0, and the caller
      // fails on the 1.
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    } else {
      return false;
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      ++p_;
      integral = false;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      integral = false;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    // An integer out of range is not refused here but falls through to the float below:
    // 18446744073709551616, one more than 64 bits hold, becomes a double.
    if (integral) {
      if (negative) {
        Json::number_integer_t value;
        if (auto r = std::from_chars(start, p_, value); r.ec == std::errc{} && r.ptr == p_) {
          out = value;
          return true;
        }
      } else {
        Json::number_unsigned_t value;
        if (auto r = std::from_chars(start, p_, value); r.ec == std::errc{} && r.ptr == p_) {
          out = value;
          return true;
        }
      }
    }
    Json::number_float_t value;
    auto r = std::from_chars(start, p_, value);
    if (r.ec != std::errc{} || r.ptr != p_ || !std::isfinite(value)) return false;
    out = value;
    return true;
  }

  // Both point into the caller's text, which must outlive the Reader; p_ never passes end_.
  const char* p_;
  const char* end_;
};

}  // namespace

bool ParseValidJson(std::string_view text, nlohmann::json& out) {
  // The reset matters beyond tidiness: the document "null" is accepted without writing to `out`.
  out = nullptr;
  return Reader(text.data(), text.data() + text.size()).Document(out);
}

}  // namespace platform
