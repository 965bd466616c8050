/*
 * Sends each warning to standard error first and then to the single installed listener, if there
 * is one.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

// Built on first use, so a warning raised during static initialisation still finds a constructed
// listener.
WarningListener& Listener() {
  static WarningListener listener;
  return listener;
}

}  // namespace

void Warning(std::string_view text) {
  // The length is passed explicitly because a string_view need not end in a null character.
  std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(text.size()), text.data());
  if (Listener()) Listener()(text);
}

WarningListener SetWarningListener(WarningListener listener) {
  return std::exchange(Listener(), std::move(listener));
}

}  // namespace platform
