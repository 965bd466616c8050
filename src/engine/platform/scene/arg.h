#pragma once
// The one optional argument of a scene binding or of a routine started by name.

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

struct Arg {
  std::variant<std::monostate, int32_t, float, bool, std::string> value;
  bool empty() const { return value.index() == 0; }
};

}  // namespace platform
