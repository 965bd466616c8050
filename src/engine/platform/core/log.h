#pragma once
// The host's warning and error lines. Tests and the trace can listen to them.

#include <functional>
#include <string_view>

namespace platform {

/// Writes one warning line ("warning: TEXT") to standard error and to the installed listener.
void Warning(std::string_view text);
/// Reports an error that the game survives (a misplaced object, say): one line "error: TEXT" to
/// standard error and to the listener, which sees the text with its "error: " prefix.
void Error(std::string_view text);

using WarningListener = std::function<void(std::string_view)>;
/// Installs a listener for warnings (one at a time); returns the previous one.
WarningListener SetWarningListener(WarningListener listener);

}  // namespace platform
