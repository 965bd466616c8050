/*
 * Prints each line to standard error and then hands the text to the one shared listener, if there
 * is one. SetWarningListener swaps it and returns the old one, so a caller can put that back.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace platform {
namespace {

WarningListener& Listener() {
  static WarningListener listener;
  return listener;
}

}  // namespace

void Warning(std::string_view text) {
  std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(text.size()), text.data());
  if (Listener()) Listener()(text);
}

void Error(std::string_view text) {
  std::fprintf(stderr, "error: %.*s\n", static_cast<int>(text.size()), text.data());
  if (Listener()) Listener()("error: " + std::string(text));
}

WarningListener SetWarningListener(WarningListener listener) {
  return std::exchange(Listener(), std::move(listener));
}

}  // namespace platform
