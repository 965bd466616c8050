#pragma once
// The host's warning line. Tests and the trace can listen to it.

#include <functional>
#include <string_view>

namespace platform {

/// Writes one warning line ("warning: TEXT") to standard error and to the installed listener.
void Warning(std::string_view text);

using WarningListener = std::function<void(std::string_view)>;
/// Installs a listener for warnings (one at a time); returns the previous one.
WarningListener SetWarningListener(WarningListener listener);

}  // namespace platform
