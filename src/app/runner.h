#pragma once
// One run of the game: builds the host with its backends, loads the first scene, runs the frame loop,
// and writes the trace and the state dump.

#include "app/options.h"

namespace app {

/// Runs the game; returns the process exit code. Bad content or input script throw to main.
int Run(const Options& options, const char* argv0);

}  // namespace app
