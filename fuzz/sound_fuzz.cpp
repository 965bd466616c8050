// The sound decoder on fuzzed bytes, with the mixer open on SDL's dummy driver: WAV or not, it decodes
// or refuses.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdl_gl/wav_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool open = [] {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 512) == 0;
  }();
  if (!open) std::abort();
  std::string error;
  Mix_Chunk* chunk = backends::DecodeWav(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (chunk) Mix_FreeChunk(chunk);
  return 0;
}
