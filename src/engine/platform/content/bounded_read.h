#pragma once
// Reading a whole file that may be huge, endless (/dev/zero, a pipe) or growing: stops past a limit.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

struct BoundedRead {
  enum class Status { Ok, CannotRead, TooLarge };
  Status status = Status::Ok;
  /// The whole file when Ok.
  std::string text;
};

/// Reads path in pieces, giving up as soon as it holds more than maxBytes.
BoundedRead ReadAtMost(const std::filesystem::path& path, size_t maxBytes);

}  // namespace platform
