// The content reader's fast path against nlohmann on the same bytes. What the fast path accepts nlohmann
// must read to the same value, type and bits, within the content limits, without a duplicate key or a
// NUL; what it declines must be something the checked reader refuses, a byte-order mark, or a float
// below the double range (which only the checked reader rounds as nlohmann does). Aborts otherwise.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/content/content_limits.h"
#include "platform/content/json_fast_path.h"

namespace {

using Json = nlohmann::json;
using platform::ContentLimits;

bool Same(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !Same(ia.value(), ib.value())) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>(), y = b.get<double>();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  return a == b;
}

// What the checked reader asks of a document nlohmann has read, beside the key count.
struct Shape {
  size_t members = 0;
  size_t depth = 0;
  bool longString = false;
  bool tinyFloat = false;  // zero or subnormal: perhaps rounded from below the double range
};

void Measure(const Json& j, size_t depth, Shape& shape) {
  if (j.is_object() || j.is_array()) {
    shape.depth = std::max(shape.depth, depth + 1);
    if (j.is_object()) shape.members += j.size();
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (j.is_object() && it.key().size() > ContentLimits::kMaxStringBytes) shape.longString = true;
      Measure(it.value(), depth + 1, shape);
    }
  } else if (j.is_string()) {
    shape.longString |= j.get_ref<const std::string&>().size() > ContentLimits::kMaxStringBytes;
  } else if (j.is_number_float()) {
    const double v = j.get<double>();
    shape.tinyFloat |= v == 0 || std::fpclassify(v) == FP_SUBNORMAL;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Json fast;
  const bool accepted = platform::ParseValidJson(text, fast);

  size_t keys = 0;
  Json reference;
  try {
    reference = Json::parse(text.begin(), text.end(), [&](int, Json::parse_event_t event, Json&) {
      keys += event == Json::parse_event_t::key;
      return true;
    });
  } catch (const Json::exception&) {
    if (accepted) std::abort();  // accepted what nlohmann refuses
    return 0;
  }
  Shape shape;
  Measure(reference, 0, shape);
  // nlohmann stops at a NUL as at the end; the checked reader refuses one anywhere.
  const bool content = keys == shape.members && shape.depth <= ContentLimits::kMaxJsonDepth &&
                       !shape.longString && text.find('\0') == std::string_view::npos;
  if (accepted && (!content || !Same(fast, reference))) std::abort();
  const bool bom = text.size() >= 3 && text.substr(0, 3) == "\xef\xbb\xbf";
  if (!accepted && content && !bom && !shape.tinyFloat) std::abort();  // declined good content
  return 0;
}
