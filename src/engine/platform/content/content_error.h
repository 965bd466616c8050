#pragma once
// Bad content: names the file, the JSON pointer and what was expected. Caught once, in main.

#include <stdexcept>
#include <string>

namespace platform {

class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& pointer, const std::string& message)
      : std::runtime_error(file + ": " + (pointer.empty() ? std::string() : pointer + ": ") + message) {}
};

}  // namespace platform
