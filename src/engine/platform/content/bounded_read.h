#pragma once
// Reading a whole file that may be huge, endless (/dev/zero, a pipe) or growing: stops past a limit.

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform {

struct BoundedRead {
  enum class Status { Ok, CannotRead, TooLarge, NotAFile };
  Status status = Status::Ok;
  /// The whole file when Ok.
  std::string text;
};

/// Reads path in pieces, giving up as soon as it holds more than maxBytes. Reads a pipe or a device
/// too: for what the command line names.
BoundedRead ReadAtMost(const std::filesystem::path& path, size_t maxBytes);

/// The reader of every asset: a regular file of at most maxBytes, else NotAFile or TooLarge. It never
/// waits on a FIFO or a device planted under the name, and never reads past the limit.
BoundedRead ReadAssetFile(const std::filesystem::path& path, size_t maxBytes);

/// Why a read of at most maxBytes did not give a file ("not a regular file"...); empty when it did.
std::string AssetReadProblem(BoundedRead::Status status, size_t maxBytes);

}  // namespace platform
