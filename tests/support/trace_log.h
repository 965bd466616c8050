#pragma once
// Records every trace event written while it lives, for tests that read what the game reported.

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/trace.h"

namespace testing_support {

class TraceLog {
 public:
  TraceLog() : file_(std::tmpfile()) { platform::Trace::Open(file_); }
  ~TraceLog() {
    platform::Trace::Open(nullptr);
    std::fclose(file_);
  }
  TraceLog(const TraceLog&) = delete;
  TraceLog& operator=(const TraceLog&) = delete;

  /// The events named event, in order.
  std::vector<nlohmann::json> Events(const std::string& event) {
    std::fflush(file_);
    std::rewind(file_);
    std::vector<nlohmann::json> out;
    std::string line;
    for (int c; (c = std::fgetc(file_)) != EOF;) {
      if (c != '\n') {
        line.push_back(static_cast<char>(c));
        continue;
      }
      if (auto j = nlohmann::json::parse(line); j["event"] == event) out.push_back(j);
      line.clear();
    }
    std::fseek(file_, 0, SEEK_END);
    return out;
  }

 private:
  std::FILE* file_;
};

}  // namespace testing_support
