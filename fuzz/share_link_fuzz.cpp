// A shared race's link on fuzzed text: it opens or is refused with a RecordingError, never more. The
// codec under it on the same bytes: a stream unpacks within its bound or is nothing, and whatever is
// packed unpacks to itself.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/replay/lz_codec.h"
#include "platform/replay/recording.h"
#include "platform/replay/share_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    platform::OpenShareLink(bytes, "fuzz", 0);
  } catch (const platform::RecordingError&) {
  }
  constexpr size_t kBound = 1 << 20;
  if (auto out = platform::LzDecompress(bytes, kBound); out && out->size() > kBound) __builtin_trap();
  if (platform::LzDecompress(platform::LzCompress(bytes), size) != bytes) __builtin_trap();
  if (platform::Base64UrlDecode(platform::Base64UrlEncode(bytes)) != bytes) __builtin_trap();
  return 0;
}
