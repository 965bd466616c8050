/*
 * Packs bytes into a smaller stream and writes bytes as link text, with the reverse of both. The
 * compressor walks the input once, finds earlier copies through hash chains, and writes the total
 * size followed by alternating literal runs and back references. The decompressor follows the same
 * alternation and stops when that size is reached. A change to the order of the tokens or to
 * kMinMatch must therefore be made on both sides.
 */
#include "platform/replay/lz_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/replay/byte_io.h"

namespace platform {
namespace {

constexpr size_t kMinMatch = 4;
constexpr size_t kWindow = 1 << 16;
constexpr int kHashBits = 14;
constexpr int kChainDepth = 48;

// Reads four bytes from i, so the caller must first check that i + kMinMatch is within the input.
// The top 14 bits of the product pick one of head's 16384 slots.
uint32_t HashAt(std::string_view s, size_t i) {
  uint32_t v;
  std::memcpy(&v, s.data() + i, 4);
  return (v * 2654435761u) >> (32 - kHashBits);
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::string LzCompress(std::string_view raw) {
  std::string out;
  ByteWriter w(out);
  w.Varint(raw.size());
  // head holds the newest position for each hash and previous links a position to the next older
  // one; -1 ends a chain.
  std::vector<int64_t> head(size_t{1} << kHashBits, -1);
  std::vector<int64_t> previous(raw.size(), -1);
  size_t literalsFrom = 0;
  auto insert = [&](size_t i) {
    if (i + kMinMatch > raw.size()) return;
    const uint32_t h = HashAt(raw, i);
    previous[i] = head[h];
    head[h] = static_cast<int64_t>(i);
  };
  size_t i = 0;
  while (i < raw.size()) {
    size_t bestLength = 0, bestDistance = 0;
    if (i + kMinMatch <= raw.size()) {
      int64_t candidate = head[HashAt(raw, i)];
      for (int depth = 0; candidate >= 0 && depth < kChainDepth; ++depth) {
        const size_t at = static_cast<size_t>(candidate);
        // A chain runs from newest to oldest, so once one candidate is too far back the rest are
        // too.
        if (i - at > kWindow) break;
        // The match may run past i into its own output: in "aaaaaa" at i = 1, candidate 0 gives
        // length 5 at distance 1.
        size_t length = 0;
        while (i + length < raw.size() && raw[at + length] == raw[i + length]) ++length;
        if (length > bestLength) bestLength = length, bestDistance = i - at;
        candidate = previous[at];
      }
    }
    if (bestLength < kMinMatch) {
      insert(i);
      ++i;
      continue;
    }
    w.Varint(i - literalsFrom);
    w.Raw(raw.substr(literalsFrom, i - literalsFrom));
    w.Varint(bestLength - kMinMatch);
    w.Varint(bestDistance - 1);
    for (size_t end = i + bestLength; i < end; ++i) insert(i);
    literalsFrom = i;
  }
  // When a reference ended exactly at the end, no run follows, and the reader stops there as well.
  // Empty input still gets a run of zero, because the reader expects a run first.
  if (literalsFrom < raw.size() || raw.empty()) {
    w.Varint(raw.size() - literalsFrom);
    w.Raw(raw.substr(literalsFrom));
  }
  return out;
}

std::optional<std::string> LzDecompress(std::string_view packed, size_t maxBytes) {
  ByteReader r(packed);
  uint64_t size;
  if (!r.Varint(size) || size > maxBytes) return std::nullopt;
  std::string out;
  out.reserve(size);
  while (true) {
    uint64_t literals;
    std::string_view bytes;
    if (!r.Varint(literals) || literals > size - out.size() || !r.Raw(literals, bytes)) return std::nullopt;
    out.append(bytes);
    if (out.size() == size) break;
    uint64_t length, distance;
    // Testing length against size first keeps the addition of kMinMatch from wrapping on a huge
    // value.
    if (!r.Varint(length) || !r.Varint(distance) || distance >= out.size() || length > size ||
        length + kMinMatch > size - out.size())
      return std::nullopt;
    // Byte by byte: a reference may overlap what it copies (a run).
    const size_t from = out.size() - distance - 1;
    for (uint64_t k = 0; k < length + kMinMatch; ++k) out.push_back(out[from + k]);
    if (out.size() == size) break;
  }
  if (!r.done()) return std::nullopt;
  return out;
}

std::string Base64UrlEncode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  uint32_t bits = 0;
  int held = 0;
  for (char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    held += 8;
    while (held >= 6) {
      held -= 6;
      out.push_back(kAlphabet[(bits >> held) & 63]);
    }
  }
  // Left-over bits are padded with zeros on the right: one byte leaves 2 bits, which are shifted
  // up by 4.
  if (held > 0) out.push_back(kAlphabet[(bits << (6 - held)) & 63]);
  return out;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
  // A single character beyond a multiple of four carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int held = 0;
  for (char c : text) {
    const int v = Sextet(c);
    if (v < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<char>((bits >> held) & 0xff));
    }
  }
  // The last character's unused bits are zero in any encoding of ours.
  if (held > 0 && (bits & ((1u << held) - 1)) != 0) return std::nullopt;
  return out;
}

}  // namespace platform
