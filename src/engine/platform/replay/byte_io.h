#pragma once
// Little-endian bytes for our own binary files: a writer that appends, and a reader that never reads
// past its end (every read reports failure instead) and never trusts a count it has not bounded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) { Fixed(v, 2); }
  void U32(uint32_t v) { Fixed(v, 4); }
  void U64(uint64_t v) { Fixed(v, 8); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v);
  void F64(double v);
  /// Seven bits a byte, low first.
  void Varint(uint64_t v);
  /// A signed value as a varint, small magnitudes short.
  void Zigzag(int64_t v) { Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  /// A 16-bit length, then the bytes (cut to 65535).
  void Str16(std::string_view s);
  void Raw(std::string_view s) { out_.append(s); }

 private:
  void Fixed(uint64_t v, int bytes);
  std::string& out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view in) : in_(in) {}
  bool U8(uint8_t& v);
  bool U16(uint16_t& v);
  bool U32(uint32_t& v);
  bool U64(uint64_t& v);
  bool I32(int32_t& v);
  /// Fails on a value that is not finite.
  bool F32(float& v);
  bool F64(double& v);
  /// Fails past ten bytes or past the end.
  bool Varint(uint64_t& v);
  bool Zigzag(int64_t& v);
  /// A 16-bit length of at most maxLength, then the bytes.
  bool Str16(std::string& s, size_t maxLength);
  /// n bytes, which must be there.
  bool Raw(size_t n, std::string_view& out);
  size_t remaining() const { return in_.size() - at_; }
  bool done() const { return at_ == in_.size(); }

 private:
  bool Fixed(uint64_t& v, int bytes);
  std::string_view in_;
  size_t at_ = 0;
};

/// A file of ours: four magic bytes, a 16-bit format version, the body, and a check sum of all before it.
std::string Seal(std::string_view magic, uint16_t version, std::string_view body);

/// Why a sealed file was not opened.
enum class SealProblem { None, NotOurs, OtherVersion, Damaged };
struct Unsealed {
  SealProblem problem = SealProblem::None;
  uint16_t version = 0;
  std::string_view body;
};
/// Checks magic, version and sum; the body points into file.
Unsealed Unseal(std::string_view file, std::string_view magic, uint16_t version);

}  // namespace platform
