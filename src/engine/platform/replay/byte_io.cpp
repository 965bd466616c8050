/*
 * Turns numbers and strings into little-endian bytes and back, and wraps a body into a checked
 * file. Fixed-width reads go through one bounds check that moves the cursor only when enough bytes
 * remain. A compound read such as Str16 may have consumed its length before it fails, so a caller
 * stops at the first false. Seal appends a hash over everything it wrote, and Unseal recomputes it
 * before handing out the body.
 */
#include "platform/replay/byte_io.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/hash.h"

namespace platform {

void ByteWriter::Fixed(uint64_t v, int bytes) {
  // Shifting instead of copying memory keeps the order independent of the host: 0x1234 in two
  // bytes is 34, then 12.
  for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void ByteWriter::F32(float v) { U32(std::bit_cast<uint32_t>(v)); }

void ByteWriter::F64(double v) { U64(std::bit_cast<uint64_t>(v)); }

// The top bit of a byte says that more follow: 300 is written as AC 02.
void ByteWriter::Varint(uint64_t v) {
  while (v >= 0x80) {
    out_.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out_.push_back(static_cast<char>(v));
}

void ByteWriter::Str16(std::string_view s) {
  if (s.size() > 0xffff) s = s.substr(0, 0xffff);
  U16(static_cast<uint16_t>(s.size()));
  out_.append(s);
}

bool ByteReader::Fixed(uint64_t& v, int bytes) {
  if (remaining() < static_cast<size_t>(bytes)) return false;
  v = 0;
  // Without the unsigned cast a byte of 0x80 or more could extend its sign over the higher bits.
  for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<unsigned char>(in_[at_ + i])} << (8 * i);
  at_ += static_cast<size_t>(bytes);
  return true;
}

bool ByteReader::U8(uint8_t& v) {
  uint64_t x;
  if (!Fixed(x, 1)) return false;
  v = static_cast<uint8_t>(x);
  return true;
}

bool ByteReader::U16(uint16_t& v) {
  uint64_t x;
  if (!Fixed(x, 2)) return false;
  v = static_cast<uint16_t>(x);
  return true;
}

bool ByteReader::U32(uint32_t& v) {
  uint64_t x;
  if (!Fixed(x, 4)) return false;
  v = static_cast<uint32_t>(x);
  return true;
}

bool ByteReader::U64(uint64_t& v) { return Fixed(v, 8); }

bool ByteReader::I32(int32_t& v) {
  uint32_t x;
  if (!U32(x)) return false;
  v = static_cast<int32_t>(x);
  return true;
}

bool ByteReader::F32(float& v) {
  uint32_t x;
  if (!U32(x)) return false;
  v = std::bit_cast<float>(x);
  // v already holds the NaN or infinity when this returns false.
  return std::isfinite(v);
}

bool ByteReader::F64(double& v) {
  uint64_t x;
  if (!U64(x)) return false;
  v = std::bit_cast<double>(x);
  return std::isfinite(v);
}

bool ByteReader::Varint(uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 70; shift += 7) {
    uint8_t b;
    if (!U8(b)) return false;
    // The tenth byte has room for bit 63 alone, so a larger value would not fit in 64 bits.
    if (shift == 63 && b > 1) return false;
    v |= uint64_t{b & 0x7fu} << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

bool ByteReader::Zigzag(int64_t& v) {
  uint64_t u;
  if (!Varint(u)) return false;
  // The low bit is the sign: 0, 1, 2, 3 come back as 0, -1, 1, -2.
  v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
  return true;
}

bool ByteReader::Str16(std::string& s, size_t maxLength) {
  uint16_t n;
  std::string_view bytes;
  if (!U16(n) || n > maxLength || !Raw(n, bytes)) return false;
  s.assign(bytes);
  return true;
}

bool ByteReader::Raw(size_t n, std::string_view& out) {
  if (remaining() < n) return false;
  out = in_.substr(at_, n);
  at_ += n;
  return true;
}

std::string Seal(std::string_view magic, uint16_t version, std::string_view body) {
  std::string file;
  file.reserve(magic.size() + 2 + body.size() + 8);
  ByteWriter w(file);
  w.Raw(magic);
  w.U16(version);
  w.Raw(body);
  // The hash is computed before U64 appends to the same string, so it does not cover itself.
  w.U64(Fnv1a64(file));
  return file;
}

Unsealed Unseal(std::string_view file, std::string_view magic, uint16_t version) {
  Unsealed u;
  if (file.size() < magic.size() || file.substr(0, magic.size()) != magic) {
    u.problem = SealProblem::NotOurs;
    return u;
  }
  ByteReader r(file.substr(magic.size()));
  if (!r.U16(u.version)) {
    u.problem = SealProblem::Damaged;
    return u;
  }
  // The version before the sum: another version may seal differently, and says so better than "damaged".
  if (u.version != version) {
    u.problem = SealProblem::OtherVersion;
    return u;
  }
  // With a four-byte magic the head is 6 bytes and the shortest file 14; below that the size
  // subtractions further down would overlap or wrap.
  const size_t head = magic.size() + 2;
  if (file.size() < head + 8) {
    u.problem = SealProblem::Damaged;
    return u;
  }
  uint64_t sum;
  ByteReader tail(file.substr(file.size() - 8));
  tail.U64(sum);
  if (sum != Fnv1a64(file.substr(0, file.size() - 8))) {
    u.problem = SealProblem::Damaged;
    return u;
  }
  u.body = file.substr(head, file.size() - head - 8);
  return u;
}

}  // namespace platform
