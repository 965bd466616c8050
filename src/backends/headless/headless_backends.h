#pragma once
// The devices of a run without a window: a window that shows nothing, a renderer that draws nothing
// and an audio device that records what it is asked to play.

#include <memory>

#include "headless/headless_audio_device.h"
#include "headless/headless_renderer.h"
#include "headless/headless_window.h"

namespace backends {

/// A renderer that counts frames.
std::unique_ptr<HeadlessRenderer> MakeHeadlessRenderer();
/// An audio device that records one-shots.
std::unique_ptr<HeadlessAudioDevice> MakeHeadlessAudioDevice();

}  // namespace backends
