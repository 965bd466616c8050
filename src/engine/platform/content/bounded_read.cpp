#include "platform/content/bounded_read.h"

#include <fstream>

namespace platform {

BoundedRead ReadAtMost(const std::filesystem::path& path, size_t maxBytes) {
  BoundedRead out;
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path, ec)) return {BoundedRead::Status::CannotRead, {}};
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    out.text.append(chunk, static_cast<size_t>(in.gcount()));
    if (out.text.size() > maxBytes) return {BoundedRead::Status::TooLarge, {}};
  }
  if (in.bad()) return {BoundedRead::Status::CannotRead, {}};
  return out;
}

}  // namespace platform
