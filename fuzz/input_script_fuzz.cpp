// The input-script parser on fuzzed text: a malformed script ends in an InputScriptError with
// FILE:LINE, and a parsed one keeps its promise that event times never decrease.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    platform::InputScript script = platform::InputScript::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.input");
    double last = 0;
    for (const platform::InputEvent& e : script.events()) {
      if (e.time < last) std::abort();
      last = e.time;
    }
  } catch (const platform::InputScriptError&) {
  }
  return 0;
}
