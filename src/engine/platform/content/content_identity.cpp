#include "platform/content/content_identity.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "platform/content/bounded_read.h"
#include "platform/content/content_limits.h"
#include "platform/core/hash.h"

namespace platform {

uint64_t ContentIdentity(const std::filesystem::path& assetsDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(assetsDir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json" && it->is_regular_file(ec))
      files.push_back(it->path().lexically_relative(assetsDir).generic_string());
  }
  // Sorted, so that the directory's order on disk does not matter.
  std::sort(files.begin(), files.end());
  uint64_t hash = kFnvOffset;
  for (const std::string& name : files) {
    hash = Fnv1a64(name, hash);
    hash = Fnv1a64(std::string_view("\0", 1), hash);
    // Content refuses a file past its limit, whatever it holds: such a file counts by its name only.
    BoundedRead read = ReadAtMost(assetsDir / name, ContentLimits::kMaxFileBytes);
    if (read.status == BoundedRead::Status::Ok) hash = Fnv1a64(read.text, hash);
    hash = Fnv1a64(std::to_string(read.text.size()) + "\n", hash);
  }
  return hash;
}

std::shared_future<uint64_t> ContentIdentityLater(const std::filesystem::path& assetsDir) {
#if HOPRACE_NO_THREADS
  std::promise<uint64_t> now;
  now.set_value(ContentIdentity(assetsDir));
  return now.get_future().share();
#else
  return std::async(std::launch::async, [assetsDir] { return ContentIdentity(assetsDir); }).share();
#endif
}

}  // namespace platform
