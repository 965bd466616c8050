// hoprace: exit codes 0 success, 2 bad command line, input script or content, 1 any other failure.

#include <cstdio>
#include <exception>

#include "app/options.h"
#include "app/runner.h"
#include "platform/content/content_error.h"
#include "platform/input/input_script.h"
#include "platform/replay/recording.h"

// Parses the options, runs the game and turns the way it ended into an exit code. ParseOptions
// returns a code when there is nothing to run, as after --help or a bad option. Handlers are tried
// in order, so the general one stays last.
int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::ParseOptions(argc, argv, options)) return *code;
  try {
    return app::Run(options, argv[0]);
  } catch (const platform::ContentError& e) {
    std::fprintf(stderr, "hoprace: %s\n", e.what());
    return 2;
  } catch (const platform::RecordingError& e) {
    std::fprintf(stderr, "hoprace: %s\n", e.what());
    return 2;
  } catch (const platform::InputScriptError& e) {
    std::fprintf(stderr, "hoprace: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hoprace: %s\n", e.what());
    return 1;
  }
}
