#include "platform/core/trace.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {

void Trace::Emit(std::string_view event, std::initializer_list<TraceField> fields) {
  if (!sink_) return;
  // Through a sorted object first: the fields come out by name, the first of a repeated name wins.
  nlohmann::json sorted = nlohmann::json::object();
  for (const TraceField& f : fields) {
    if (sorted.contains(f.name)) continue;
    nlohmann::json& v = sorted[std::string(f.name)];
    switch (f.value.kind()) {
      case TraceValue::Kind::kInt: v = f.value.integer(); break;
      case TraceValue::Kind::kUnsigned: v = static_cast<uint64_t>(f.value.integer()); break;
      case TraceValue::Kind::kNumber: v = f.value.number(); break;
      case TraceValue::Kind::kBool: v = f.value.integer() != 0; break;
      case TraceValue::Kind::kText: v = f.value.text(); break;
      case TraceValue::Kind::kVec3: v = {f.value.vec().x, f.value.vec().y, f.value.vec().z}; break;
    }
  }
  nlohmann::ordered_json line;
  line["frame"] = frame_;
  // Rounded so that the text is the same on every run and machine.
  line["t"] = std::round(time_ * 10000.0) / 10000.0;
  line["event"] = event;
  for (auto it = sorted.begin(); it != sorted.end(); ++it) line[it.key()] = it.value();
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), sink_);
  std::fflush(sink_);
}

}  // namespace platform
