#include "platform/core/trace.h"

#include <cmath>

namespace platform {

void Trace::Emit(std::string_view event, const nlohmann::json& fields) {
  if (!sink_) return;
  nlohmann::ordered_json line;
  line["frame"] = frame_;
  // Rounded so that the text is the same on every run and machine.
  line["t"] = std::round(time_ * 10000.0) / 10000.0;
  line["event"] = event;
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text.push_back('\n');
  std::fwrite(text.data(), 1, text.size(), sink_);
  std::fflush(sink_);
}

}  // namespace platform
