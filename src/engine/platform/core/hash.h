#pragma once
// A 64-bit FNV-1a hash: content identity and the check sums of our own binary files. Not a defence
// against a forger, only against the wrong or damaged file.

#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;

constexpr uint64_t Fnv1a64(std::string_view bytes, uint64_t hash = kFnvOffset) {
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

}  // namespace platform
