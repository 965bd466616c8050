/*
 * Creates the headless renderer and audio device, each handed over to the caller.
 */
#include "headless/headless_backends.h"

namespace backends {

std::unique_ptr<HeadlessRenderer> MakeHeadlessRenderer() { return std::make_unique<HeadlessRenderer>(); }

std::unique_ptr<HeadlessAudioDevice> MakeHeadlessAudioDevice() {
  return std::make_unique<HeadlessAudioDevice>();
}

}  // namespace backends
