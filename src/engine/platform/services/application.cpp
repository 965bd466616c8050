/*
 * Returns the version text fixed at compile time by a macro.
 */
#include "platform/services/application.h"

namespace platform {

std::string_view Application::Version() { return HOPRACE_VERSION; }

}  // namespace platform
